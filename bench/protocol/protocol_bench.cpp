// Cost of the registry on the path of every message read: the type id from the wire checked
// and answered for compression, against a plain table lookup of the same ids. Then reading and
// writing whole messages against a copy of their bytes, and a copy per recipient against
// handing on a shared pointer. Last, cutting a text-message set to a byte limit.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "ArgList.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/NetworkMessage.h"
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

// A message whose body is about the given size; random-looking bytes so that the compressed
// case is not flattered.
client_server_protocol::UdpCryptKeyChangedEvent messageOfSize(qsizetype size) {
  QByteArray key(size, Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (char &c : key) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x);
  }
  return client_server_protocol::UdpCryptKeyChangedEvent(key);
}

void BM_DecodeMessage(benchmark::State &state) {
  const QByteArray bytes = messageOfSize(state.range(0)).toByteArray(false);
  for (auto _ : state) {
    std::unique_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(bytes));
    benchmark::DoNotOptimize(message.get());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeMessage)->Arg(100)->Arg(1 << 20);

void BM_EncodeMessage(benchmark::State &state) {
  const auto message = messageOfSize(state.range(0));
  for (auto _ : state) {
    const QByteArray bytes = message.toByteArray(true);
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeMessage)->Arg(100)->Arg(1 << 20);

// Baseline for both: one deep copy of the message's bytes.
void BM_CopyBytesBaseline(benchmark::State &state) {
  const QByteArray bytes = messageOfSize(state.range(0)).toByteArray(false);
  for (auto _ : state) {
    QByteArray copy(bytes.size(), Qt::Uninitialized);
    std::memcpy(copy.data(), bytes.constData(), size_t(bytes.size()));
    benchmark::DoNotOptimize(copy.constData());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CopyBytesBaseline)->Arg(100)->Arg(1 << 20);

// A 1 MiB message copied for 1000 recipients: the copies share the body, so the cost does not
// grow with its size.
void BM_CloneToRecipients(benchmark::State &state) {
  const auto message = messageOfSize(1 << 20);
  for (auto _ : state) {
    std::vector<std::unique_ptr<client_server_protocol::NetworkMessage>> copies;
    copies.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
      copies.emplace_back(message.clone());
    }
    benchmark::DoNotOptimize(copies.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CloneToRecipients);

// Baseline: 1000 shared pointers to one message.
void BM_SharedPointerToRecipientsBaseline(benchmark::State &state) {
  const QSharedPointer<client_server_protocol::NetworkMessage> message(
      new client_server_protocol::UdpCryptKeyChangedEvent(messageOfSize(1 << 20)));
  for (auto _ : state) {
    std::vector<QSharedPointer<client_server_protocol::NetworkMessage>> copies(1000, message);
    benchmark::DoNotOptimize(copies.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SharedPointerToRecipientsBaseline);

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
