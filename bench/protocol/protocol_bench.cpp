// Cost of the registry on the path of every message read: the type id from the wire checked
// and answered for compression, against a plain table lookup of the same ids.
#include <benchmark/benchmark.h>

#include <QList>
#include <array>

#include "ArgList.h"
#include "core/NetworkMessageType.h"
#include "core/NetworkMessageTypeList.h"
#include "impl/TextMessageSerializer.h"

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

// The text-message set cut to a byte limit, which it measures after every append; linear in
// the message count when the measuring copy is dropped at once (oN below), quadratic when kept.
TextMessageSet messageSet(int count) {
  QList<TextMessage> messages;
  messages.reserve(count);
  for (int id = 1; id <= count; ++id) {
    messages.append(TextMessage(id, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                QStringLiteral("message text of a usual length %1").arg(id),
                                TextMessageProperties(), id, id));
  }
  return TextMessageSet(messages);
}

void BM_TextMessageSetUnderLimit(benchmark::State &state) {
  const TextMessageSet set = messageSet(static_cast<int>(state.range(0)));
  // Fits all but the last few messages, so every message is appended and measured.
  const int limit =
      client_server_protocol::TextMessageSerializer::toByteArray(set).size() - 200;
  for (auto _ : state) {
    int written = 0;
    benchmark::DoNotOptimize(
        client_server_protocol::TextMessageSerializer::toByteArray(set, limit, &written));
    benchmark::DoNotOptimize(written);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextMessageSetUnderLimit)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// Baseline: the same forms appended to one list without measuring.
void BM_TextMessageFormsBaseline(benchmark::State &state) {
  const TextMessageSet set = messageSet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ArgList args;
    for (const TextMessage &message : set) {
      args.addByteArray(client_server_protocol::TextMessageSerializer::toByteArray(message));
    }
    benchmark::DoNotOptimize(args.toByteArray());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextMessageFormsBaseline)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
