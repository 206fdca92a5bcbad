// The first unread summary of a user over 1M text messages (100 rooms of 10k messages; the
// user is a member of 20 of them and has read every other message): straight from the DAO,
// which is what the first request after a changed file costs, beside the whole start of the
// storage cache over an unchanged file, whose snapshot answers it. The database is built once
// in bulk and reused. A last pair shows that the upkeep after a deletion costs the same with
// 10 or with 100k cached users who are not in the room.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDatabaseFile.h"
#include "ArgList.h"
#include "CreateStorageCache.h"
#include "QuietMessages.h"
#include "SQLiteDatabase.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageProperties.h"
#include "UnreadTextMessagesSummary.h"
#include "UserToRoomRelationProperties.h"
#include "impl/UnreadTextMessagesSummaryCache.h"

namespace {

constexpr int kTextMessages = 1000000;
constexpr int kRooms = 100;
constexpr int kUsers = 50;
constexpr int kRoomsOfUserOne = 20;

QString hexOf(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); }

void fillDatabase(SQLiteDatabase &database) {
  TextMessageProperties readByUserOne;
  readByUserOne.mutableTextMessageReadTimestamps().setReadTimestamp(1, 1700000000000);
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO USER SELECT i, 'user' || i, 'hash', 0, 0, NULL, 0, 0 FROM n")
          .arg(kUsers));
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO ROOM SELECT i, 1, 'room' || i, NULL, 0, 0 FROM n")
          .arg(kRooms));
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO USER_TO_ROOM_RELATION SELECT 1, i, X'%2' FROM n")
          .arg(kRoomsOfUserOne)
          .arg(hexOf(UserToRoomRelationProperties().toByteArray())));
  database.exec(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO TEXT_MESSAGE SELECT i, 1 + i % %2, 1 + i % %3, 0, 0, 1, "
          "CAST('A message of ordinary length' AS BLOB), "
          "CASE WHEN (i / %3) % 2 = 0 THEN X'%4' ELSE X'%5' END, 1700000000000 + i, "
          "1700000000000 + i "
          "FROM n")
          .arg(kTextMessages)
          .arg(kUsers)
          .arg(kRooms)
          .arg(hexOf(readByUserOne.toByteArray()))
          .arg(hexOf(TextMessageProperties().toByteArray())));
}

const BenchDatabaseFile &benchDatabase() {
  static const BenchDatabaseFile file(&fillDatabase);
  return file;
}

// Runs the server's start and stop once, so the file holds a snapshot with user 1's summary.
void saveSnapshotWithUserOne() {
  std::unique_ptr<StorageCache> cache(storage_cache_impl::createStorageCache(
      new storage_impl::StorageImpl(benchDatabase().path()), nullptr));
  cache->textMessageDao()->selectTextMessagePropertiesForRoomsOfUser(1);
}

// The first request when nothing is cached: the DAO reads every message of the user's rooms.
void BM_FirstUnreadSummary_1M_Dao(benchmark::State &state) {
  storage_impl::StorageImpl storage(benchDatabase().path());
  for (auto _ : state) {
    const UnreadTextMessagesSummary summary =
        storage.textMessageDao()->selectTextMessagePropertiesForRoomsOfUser(1);
    benchmark::DoNotOptimize(summary);
    state.counters["unread"] = summary.unreadTextMessageCount(2);
  }
}
BENCHMARK(BM_FirstUnreadSummary_1M_Dao)->Unit(benchmark::kMillisecond);

// Open the file, build the storage cache (which loads the snapshot), ask the first summary.
// The stop, untimed, saves the snapshot again for the next iteration.
void BM_FirstUnreadSummary_1M_StartFromSnapshot(benchmark::State &state) {
  const QuietMessages quiet;
  saveSnapshotWithUserOne();
  for (auto _ : state) {
    std::unique_ptr<StorageCache> cache(storage_cache_impl::createStorageCache(
        new storage_impl::StorageImpl(benchDatabase().path()), nullptr));
    benchmark::DoNotOptimize(cache->textMessageDao()->selectTextMessagePropertiesForRoomsOfUser(1));
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstUnreadSummary_1M_StartFromSnapshot)->Unit(benchmark::kMillisecond);

// The upkeep of one deleted message in a room that none of the cached users holds.
void BM_UnreadDeleteStep_CachedUsersElsewhere(benchmark::State &state) {
  ArgList parts;
  for (qint64 userId = 1; userId <= state.range(0); ++userId) {
    QMap<qint64, FlatSet<qint64>> rooms;
    rooms.insert(1000 + userId % 50, FlatSet<qint64>(QList<qint64>{userId, userId + 1}));
    parts.addByteArray(UnreadTextMessagesSummary(userId, rooms).toByteArray());
  }
  storage_cache_impl::UnreadTextMessagesSummaryCache cache(nullptr, nullptr);
  cache.fromByteArray(parts.toByteArray());
  const TextMessage deleted(7, 1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("gone"), TextMessageProperties(), 1, 1);
  for (auto _ : state) {
    cache.onTextMessageDeleted(deleted);
  }
}
BENCHMARK(BM_UnreadDeleteStep_CachedUsersElsewhere)->Arg(10)->Arg(100000);

}  // namespace
