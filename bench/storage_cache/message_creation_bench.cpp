// Creating a text message through the storage cache in rooms of 10k, 100k and 1M messages,
// each create followed by the room's summary checksum, as the syncing clients of the room ask
// it next. The rooms' id -> last-modified maps, checksums, discussion charts and senders are
// held, as on a running server. The three rooms share one database, so what SQLite itself pays
// is the same for each; "1m_to_10k" (and "100k_to_10k") is the time of one create in the larger
// room against the same in the 10k room, measured in interleaved rounds of one run, and stays
// near 1 as long as nothing per create grows with the room's history. The times are the
// thread's CPU time (median over the rounds), so the commits' waits for the disk, which are the
// same for every room but vary a lot on a busy machine, do not blur the figure.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <ctime>
#include <array>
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
#include "UserToRoomRelationProperties.h"

namespace {

constexpr int kUsers = 10;
constexpr qint64 kCreatedUtcMillis = 1700000000000;
constexpr int kPageSize = 10;
// Room r + 1 holds kRoomSizes[r] messages.
constexpr std::array<qint64, 3> kRoomSizes{10000, 100000, 1000000};
constexpr int kRounds = 25;
constexpr int kCreatesPerRoundAndRoom = 200;
constexpr int kCreatesPerTurn = 100;

void endTurn() { QCoreApplication::processEvents(); }

// Users 1..10, members of rooms 1..3; the messages of the three rooms interleaved by id, as
// rooms of one server grow side by side.
void fillDatabase(SQLiteDatabase &database) {
  const QString properties =
      QString::fromLatin1(UserToRoomRelationProperties().toByteArray().toHex());
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO USER SELECT i, 'user' || i, 'hash', 0, 0, NULL, 0, 0 FROM n")
          .arg(kUsers));
  database.exec(QStringLiteral("INSERT INTO ROOM VALUES (1, 1, 'small', NULL, 0, 0), "
                               "(2, 1, 'medium', NULL, 0, 0), (3, 1, 'large', NULL, 0, 0)"));
  database.exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION SELECT USER_ID, ROOM_ID, "
                               "X'%1' FROM USER, ROOM")
                    .arg(properties));
  qint64 firstId = 1;
  for (qsizetype room = 0; room < qsizetype(kRoomSizes.size()); ++room) {
    database.exec(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO TEXT_MESSAGE SELECT i, 1 + i % %3, %4, 0, 0, 1, "
            "CAST('A message of ordinary length' AS BLOB), NULL, %5 + i, %5 + i FROM n")
            .arg(firstId)
            .arg(firstId + kRoomSizes[room] - 1)
            .arg(kUsers)
            .arg(room + 1)
            .arg(kCreatedUtcMillis));
    firstId += kRoomSizes[room];
  }
  database.exec(QStringLiteral("INSERT OR REPLACE INTO ID_COUNTER VALUES (3, %1)").arg(firstId));
}

const BenchDatabaseFile &benchDatabase() {
  static const BenchDatabaseFile file(&fillDatabase);
  return file;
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

void BM_CreateTextMessage_RoomsOf10kTo1M(benchmark::State &state) {
  const QuietMessages quiet;
  const QString path = benchDatabase().path();
  std::array<std::vector<double>, kRoomSizes.size()> microsPerCreate;
  for (auto _ : state) {
    std::unique_ptr<StorageCache> cache(
        storage_cache_impl::createStorageCache(new storage_impl::StorageImpl(path), nullptr));
    TextMessageDao *messages = cache->textMessageDao();
    for (qint64 roomId = 1; roomId <= qint64(kRoomSizes.size()); ++roomId) {
      messages->selectTextMessageIdToLastModifiedByRoomId(roomId);
      messages->selectTextMessagePagesByRoomId(roomId, kPageSize);
      messages->selectTextMessageTreeByRoomId(roomId);
      messages->selectSenderUserIdsByRoomId(roomId);
    }
    for (int round = 0; round < kRounds; ++round) {
      for (qsizetype room = 0; room < qsizetype(kRoomSizes.size()); ++room) {
        const qint64 roomId = room + 1;
        const double start = threadCpuMicros();
        for (int i = 1; i <= kCreatesPerRoundAndRoom; ++i) {
          const qint64 now = kCreatedUtcMillis + 10000000 + round * 1000 + i;
          messages->insertTextMessage(TextMessage(
              messages->nextTextMessageId(), 1 + i % kUsers, roomId, 0, TextMessageType::Regular,
              TextMarkupType::TextPlain, QStringLiteral("A message of ordinary length"),
              TextMessageProperties(), now, now));
          benchmark::DoNotOptimize(messages->selectTextMessagePagesByRoomId(roomId, kPageSize));
          if (i % kCreatesPerTurn == 0) {
            endTurn();
          }
        }
        microsPerCreate[room].push_back((threadCpuMicros() - start) / kCreatesPerRoundAndRoom);
      }
    }
    state.PauseTiming();
    cache.reset();  // the stop saves the snapshot, untimed
    state.ResumeTiming();
  }
  const double small = median(microsPerCreate[0]);
  state.counters["us_per_create_10k"] = small;
  state.counters["us_per_create_100k"] = median(microsPerCreate[1]);
  state.counters["us_per_create_1m"] = median(microsPerCreate[2]);
  state.counters["100k_to_10k"] = median(microsPerCreate[1]) / small;
  state.counters["1m_to_10k"] = median(microsPerCreate[2]) / small;
}
BENCHMARK(BM_CreateTextMessage_RoomsOf10kTo1M)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
