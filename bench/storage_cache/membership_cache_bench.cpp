// Start-up of the storage cache over 100k users and 500k memberships (5000 rooms of 100
// members, every user in 5 rooms): the loads of the user and membership caches, each beside
// the bare DAO read of the same table in the same run ("*_DaoRead"), and the whole start as the
// server does it: open the file, build the storage cache, first user and first membership read.
// The database is built once in bulk and reused by every benchmark.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDatabaseFile.h"
#include "CreateStorageCache.h"
#include "QuietMessages.h"
#include "SQLiteDatabase.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationProperties.h"
#include "impl/UserCache.h"
#include "impl/UserToRoomRelationCache.h"

namespace {

constexpr int kUsers = 100000;
constexpr int kRooms = 5000;
constexpr int kRoomsPerUser = 5;

// User u (1..100k) is in rooms ((u - 1) % 1000) * 5 + 1 + k for k = 0..4, so each of the 5000
// rooms has 100 members.
void fillDatabase(SQLiteDatabase &database) {
  database.exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO USER SELECT i, 'user' || i, 'hash', 0, i % 50 = 0, NULL, 0, 0 FROM n")
                    .arg(kUsers));
  database.exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO ROOM SELECT i, 1, 'room' || i, NULL, 0, 0 FROM n")
                    .arg(kRooms));
  const QString properties =
      QString::fromLatin1(UserToRoomRelationProperties().toByteArray().toHex());
  database.exec(QStringLiteral(
      "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < %1) "
      "INSERT INTO USER_TO_ROOM_RELATION SELECT USER_ID, ((USER_ID - 1) % %2) * %3 + 1 + j, "
      "X'%4' FROM USER, k")
                    .arg(kRoomsPerUser - 1)
                    .arg(kRooms / kRoomsPerUser)
                    .arg(kRoomsPerUser)
                    .arg(properties));
}

const BenchDatabaseFile &benchDatabase() {
  static const BenchDatabaseFile file(&fillDatabase);
  return file;
}

struct OpenStorage {
  std::unique_ptr<storage_impl::StorageImpl> storage{
      new storage_impl::StorageImpl(benchDatabase().path())};
};

void BM_UserCacheLoad_100k(benchmark::State &state) {
  OpenStorage open;
  for (auto _ : state) {
    storage_cache_impl::UserCache cache(open.storage->userDao());
    benchmark::DoNotOptimize(cache.selectUserByUserName(QStringLiteral("user777")));
  }
}
BENCHMARK(BM_UserCacheLoad_100k)->Unit(benchmark::kMillisecond);

void BM_UserCacheLoad_100k_DaoRead(benchmark::State &state) {
  OpenStorage open;
  for (auto _ : state) {
    benchmark::DoNotOptimize(open.storage->userDao()->selectAllUsers());
  }
}
BENCHMARK(BM_UserCacheLoad_100k_DaoRead)->Unit(benchmark::kMillisecond);

void BM_MembershipCacheLoad_500k(benchmark::State &state) {
  OpenStorage open;
  const QuietMessages quiet;
  for (auto _ : state) {
    storage_cache_impl::UserToRoomRelationCache cache(open.storage->userToRoomRelationDao());
    benchmark::DoNotOptimize(cache.selectUserToRoomRelationsByRoomId(42));
  }
}
BENCHMARK(BM_MembershipCacheLoad_500k)->Unit(benchmark::kMillisecond);

void BM_MembershipCacheLoad_500k_DaoRead(benchmark::State &state) {
  OpenStorage open;
  const QuietMessages quiet;
  for (auto _ : state) {
    benchmark::DoNotOptimize(open.storage->userToRoomRelationDao()->selectAllUserToRoomRelations());
  }
}
BENCHMARK(BM_MembershipCacheLoad_500k_DaoRead)->Unit(benchmark::kMillisecond);

// What the server pays before its first answer: the file opened, the cache built (its snapshot
// consumed), users and memberships loaded; the stop of the previous iteration saved it.
void BM_StartUp_100kUsers_500kMemberships(benchmark::State &state) {
  const QuietMessages quiet;
  for (auto _ : state) {
    auto *storage = new storage_impl::StorageImpl(benchDatabase().path());
    std::unique_ptr<StorageCache> cache(storage_cache_impl::createStorageCache(storage, nullptr));
    benchmark::DoNotOptimize(cache->userDao()->selectUserByUserId(kUsers / 2));
    benchmark::DoNotOptimize(cache->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(7));
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp_100kUsers_500kMemberships)->Unit(benchmark::kMillisecond);

// A user's room companions computed from the loaded bundle, each user asked once (the memo
// answers later asks without work).
void BM_UsersSharingRooms_FirstAsk(benchmark::State &state) {
  OpenStorage open;
  const QuietMessages quiet;
  storage_cache_impl::UserToRoomRelationCache cache(open.storage->userToRoomRelationDao());
  cache.selectUserToRoomRelationsByRoomId(1);
  qint64 userId = 0;
  for (auto _ : state) {
    userId = userId % kUsers + 1;
    benchmark::DoNotOptimize(cache.selectUserIdsSharingRoomsWithUserId(userId));
  }
}
BENCHMARK(BM_UsersSharingRooms_FirstAsk)->Iterations(kUsers);

}  // namespace
