// The text-message push queue with 10k waiting pushes: a tick that finds nothing due, and a read
// that cancels one recipient's push (queued again, so the queue stays full). The baseline is a
// plain loop over the same 10k entries in a vector, which is what checking each waiting entry costs
// at the least; the queue's cost must not grow with what waits.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "PushNotificationTarget.h"
#include "StorageImpl.h"
#include "TextMessagePushPayload.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "MonotonicClock.h"
#include "UtcClock.h"
#include "impl/PushNotificationClient.h"
#include "impl/TextMessagePushQueue.h"

namespace {

using push_notification_sender_impl::PushNotificationClient;
using push_notification_sender_impl::TextMessagePushQueue;

constexpr qint64 kEntries = 10000;
// 1000 messages of 10 recipients each.
constexpr qint64 kRecipientsPerMessage = 10;
constexpr qint64 kNow = 1800000000000;

class CountingClient : public PushNotificationClient {
 public:
  CountingClient() : PushNotificationClient(nullptr, nullptr, nullptr) {}
  void sendTextMessagePush(const TextMessagePushPayload &,
                           const PushNotificationTarget &) override {
    ++sent;
  }
  qint64 sent = 0;
};

qint64 messageOf(qint64 entry) { return 1 + entry / kRecipientsPerMessage; }
qint64 recipientOf(qint64 entry) { return 1 + entry % kRecipientsPerMessage; }

TextMessagePushPayload payloadOf(qint64 messageId, qint64 recipientId) {
  return TextMessagePushPayload("server", recipientId, "Ann", "A message of ordinary length", 1,
                                messageId);
}

PushNotificationTarget targetOf(qint64 recipientId) {
  return PushNotificationTarget("server", recipientId, ClientType::Android, "token", "voip", true,
                                QByteArray());
}

// A queue holding 10k pushes, none due before the clock moves on.
struct FullQueue {
  FullQueue()
      : engine(storage_cache_impl::createStorageCache(
            new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db"))), nullptr)),
        queue(&engine, &client, nullptr) {
    for (qint64 entry = 0; entry < kEntries; ++entry) {
      queue.enqueue(payloadOf(messageOf(entry), recipientOf(entry)), targetOf(recipientOf(entry)));
    }
  }

  FixedUtcClock clock{kNow};
  // Nothing falls due while the benchmark runs.
  FixedMonotonicClock monotonic{kNow};
  QTemporaryDir dir;
  CountingClient client;
  engine_impl::EngineImpl engine;
  TextMessagePushQueue queue;
};

void BM_QueueTick(benchmark::State &state) {
  FullQueue full;
  for (auto _ : state) {
    full.queue.sendPendingNotifications();
  }
  if (full.client.sent != 0 || full.queue.size() != kEntries) {
    state.SkipWithError("the queue changed");
  }
}
BENCHMARK(BM_QueueTick);

// One update of message m, read by its recipient r; r's push is queued again.
void BM_QueueReadCancellation(benchmark::State &state) {
  FullQueue full;
  qint64 entry = 0;
  for (auto _ : state) {
    const qint64 messageId = messageOf(entry);
    const qint64 recipientId = recipientOf(entry);
    TextMessageReadTimestamps readers;
    readers.setReadTimestamp(recipientId, kNow);
    TextMessageProperties properties;
    properties.setTextMessageReadTimestamps(readers);
    const TextMessage read(messageId, 99, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                           "text", properties, kNow, kNow);
    emit full.engine.engineEvent(
        TextMessagesUpdatedEngineEvent(TextMessageSet(read), TextMessageSet(read)));
    full.queue.enqueue(payloadOf(messageId, recipientId), targetOf(recipientId));
    entry = (entry + 1) % kEntries;
  }
  if (full.queue.size() != kEntries) {
    state.SkipWithError("the queue changed size");
  }
}
BENCHMARK(BM_QueueReadCancellation);

// Baseline: one pass over the same 10k entries, checking each one's due time, message and
// recipient.
struct PlainEntry {
  qint64 dueUtcMillis;
  qint64 textMessageId;
  qint64 recipientUserId;
};

void BM_PlainLoop(benchmark::State &state) {
  std::vector<PlainEntry> entries;
  for (qint64 entry = 0; entry < kEntries; ++entry) {
    entries.push_back({kNow + 5000, messageOf(entry), recipientOf(entry)});
  }
  qint64 probe = 0;
  for (auto _ : state) {
    qint64 matches = 0;
    for (const PlainEntry &entry : entries) {
      matches += (entry.dueUtcMillis <= kNow) + (entry.textMessageId == messageOf(probe) &&
                                                 entry.recipientUserId == recipientOf(probe));
    }
    benchmark::DoNotOptimize(matches);
    probe = (probe + 1) % kEntries;
  }
}
BENCHMARK(BM_PlainLoop);

}  // namespace
