// Text messages by 10,000 ids, as a text-messages-by-ids request names them, with a cold cache:
// the storage cache reads the misses in batches (one statement per batch), against the same
// rows read by one prepared statement per id, as the cache did before: each id through the
// cache's single-id read, which keeps the row, then the found ones made into the set. Both
// sides thus read, build, keep and order the same rows. Each side starts from a new cache over
// a new connection to the same database file, so both pay SQLite's page cache alike, and the
// two run in interleaved rounds of one run. "batch_to_per_id" is the batched time over the
// per-id time (thread CPU time, median over the rounds); the smaller, the more the batching
// saves. The second pair asks for ids that match no row, as a hostile request does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchDatabaseFile.h"
#include "CreateStorageCache.h"
#include "QuietMessages.h"
#include "SQLiteDatabase.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageSet.h"

namespace {

constexpr qint64 kStoredMessages = 200000;
constexpr qint64 kRequestedIds = 10000;
// Every 20th message: the rows are spread over the table as a long-absent client's are.
constexpr qint64 kIdStride = kStoredMessages / kRequestedIds;
constexpr int kRounds = 9;

void fillDatabase(SQLiteDatabase &database) {
  database.exec(QStringLiteral("INSERT INTO USER VALUES (1, 'user1', 'hash', 0, 0, NULL, 0, 0)"));
  database.exec(QStringLiteral("INSERT INTO ROOM VALUES (1, 1, 'room', NULL, 0, 0)"));
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO TEXT_MESSAGE SELECT i, 1, 1, 0, 0, 1, "
          "CAST('A message of ordinary length' AS BLOB), NULL, 1700000000000 + i, "
          "1700000000000 + i FROM n")
          .arg(kStoredMessages));
}

const BenchDatabaseFile &benchDatabase() {
  static const BenchDatabaseFile file(&fillDatabase);
  return file;
}

QList<qint64> requestedIds(qint64 offset) {
  QList<qint64> ids;
  for (qint64 i = 0; i < kRequestedIds; ++i) {
    ids.append(offset + 1 + i * kIdStride);
  }
  return ids;
}

double threadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A new cache over a new connection. Taking up the snapshot that the previous cache left
// deletes it, which opens the turn's transaction; the turn ends here, as the server's event loop
// ends it, so that the read runs as a request of a later turn does, outside any transaction.
std::unique_ptr<StorageCache> coldCache(const QString &path) {
  std::unique_ptr<StorageCache> cache(
      storage_cache_impl::createStorageCache(new storage_impl::StorageImpl(path), nullptr));
  QCoreApplication::processEvents();
  return cache;
}

// The ids start past `offset`; `expected` of them have a row.
void compare(benchmark::State &state, qint64 offset, qint64 expected) {
  const QuietMessages quiet;
  const QString path = benchDatabase().path();
  const QList<qint64> ids = requestedIds(offset);
  std::vector<double> batchedMicros;
  std::vector<double> perIdMicros;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      TextMessageSet batchedRead;
      {
        const std::unique_ptr<StorageCache> cache = coldCache(path);
        const double start = threadCpuMicros();
        const TextMessageSet read = cache->textMessageDao()->selectTextMessagesByTextMessageIds(ids);
        batchedMicros.push_back(threadCpuMicros() - start);
        if (read.size() != expected) {
          state.SkipWithError("the batched read gave a wrong number of rows");
          return;
        }
        batchedRead = read;
      }
      {
        const std::unique_ptr<StorageCache> cache = coldCache(path);
        TextMessageDao *dao = cache->textMessageDao();
        const double start = threadCpuMicros();
        QList<TextMessage> found;
        found.reserve(ids.size());
        for (const qint64 id : ids) {
          const TextMessage textMessage = dao->selectTextMessageByTextMessageId(id);
          if (!textMessage.isNull()) {
            found.append(textMessage);
          }
        }
        const TextMessageSet read(found);
        perIdMicros.push_back(threadCpuMicros() - start);
        if (read != batchedRead) {
          state.SkipWithError("the per-id read gave other rows than the batched one");
          return;
        }
      }
    }
  }
  const double batched = median(batchedMicros);
  const double perId = median(perIdMicros);
  state.counters["batched_ms"] = batched / 1e3;
  state.counters["per_id_ms"] = perId / 1e3;
  state.counters["batch_to_per_id"] = batched / perId;
  state.counters["speed_up"] = perId / batched;
}

void BM_TextMessagesByIds_BatchedVsPerId(benchmark::State &state) {
  compare(state, 0, kRequestedIds);
}
BENCHMARK(BM_TextMessagesByIds_BatchedVsPerId)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UnknownIds_BatchedVsPerId(benchmark::State &state) {
  compare(state, kStoredMessages * 10, 0);
}
BENCHMARK(BM_UnknownIds_BatchedVsPerId)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
