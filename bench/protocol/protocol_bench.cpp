// Cost of the registry on the path of every message read: the type id from the wire checked
// and answered for compression, against a plain table lookup of the same ids.
#include <benchmark/benchmark.h>

#include <QList>
#include <array>

#include "core/NetworkMessageType.h"
#include "core/NetworkMessageTypeList.h"

namespace {

using client_server_protocol::NetworkMessageType;

// The ids a connection sees: every registry value, in a scrambled order.
QList<int> wireIds() {
  QList<int> ids;
  for (const NetworkMessageType type : NetworkMessageType::allValues().values()) {
    ids.append(type.toInt());
  }
  for (qsizetype i = 0; i < ids.size(); ++i) {
    ids.swapItemsAt(i, (i * 7919) % ids.size());
  }
  return ids;
}

void BM_TypeFromIntAndCompressible(benchmark::State &state) {
  const QList<int> ids = wireIds();
  for (auto _ : state) {
    int compressible = 0;
    for (const int id : ids) {
      compressible += NetworkMessageType::fromInt(id).isCompressible() ? 1 : 0;
    }
    benchmark::DoNotOptimize(compressible);
  }
  state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_TypeFromIntAndCompressible);

// Baseline: the same answers from a flat array indexed by the id.
void BM_FlatArrayLookupBaseline(benchmark::State &state) {
  const QList<int> ids = wireIds();
  static std::array<char, 32768> compressibleById{};
  for (const int id : ids) {
    compressibleById[id] = NetworkMessageType::fromInt(id).isCompressible() ? 1 : 0;
  }
  for (auto _ : state) {
    int compressible = 0;
    for (const int id : ids) {
      compressible += compressibleById[static_cast<unsigned>(id) & 0x7FFF];
    }
    benchmark::DoNotOptimize(compressible);
  }
  state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_FlatArrayLookupBaseline);

}  // namespace

BENCHMARK_MAIN();
