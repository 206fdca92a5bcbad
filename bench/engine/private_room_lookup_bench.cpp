// The private room of two users, as every private-room permission check looks it up, for two
// users sharing 500 and two sharing 4,000 public rooms; each pair also has its private room
// (created last, so it has the highest id), and a third and fourth pair share as many public
// rooms and no private room, the answer of a permission check that lets a private room be
// created. All pairs live in one database, measured in interleaved rounds of one run;
// "found_4000_to_500" and "none_4000_to_500" stay near 1 while the look-up does not walk the
// rooms the two share.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "BenchDatabaseFile.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "QuietMessages.h"
#include "RoomEngine.h"
#include "SQLiteDatabase.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "UserToRoomRelationProperties.h"

namespace {

constexpr int kFewRooms = 500;
constexpr int kManyRooms = 4000;
constexpr int kRounds = 15;
constexpr int kLookUpsPerRound = 2000;

// Users 2p + 1 and 2p + 2 form pair p.
struct Pair {
  qint64 sharedRooms;
  bool hasPrivateRoom;
};
constexpr Pair kPairs[] = {
    {kFewRooms, true}, {kManyRooms, true}, {kFewRooms, false}, {kManyRooms, false}};

// The numbers first..last as the rows of column "value".
QString series(qint64 first, qint64 last) {
  return QStringLiteral("WITH RECURSIVE n(value) AS (SELECT %1 UNION ALL SELECT value + 1 FROM n "
                        "WHERE value < %2) ")
      .arg(first)
      .arg(last);
}

void fillDatabase(SQLiteDatabase &database) {
  const QString properties =
      QString::fromLatin1(UserToRoomRelationProperties().toByteArray().toHex());
  database.exec(series(1, 2 * qint64(std::size(kPairs))) +
                QStringLiteral("INSERT INTO USER SELECT value, 'user' || value, 'hash', 0, 0, "
                               "NULL, 0, 0 FROM n"));
  qint64 nextRoomId = 1;
  for (qsizetype pair = 0; pair < qsizetype(std::size(kPairs)); ++pair) {
    const qint64 lastRoomId = nextRoomId + kPairs[pair].sharedRooms - 1;
    database.exec(series(nextRoomId, lastRoomId) +
                  QStringLiteral("INSERT INTO ROOM SELECT value, 1, 'room', NULL, 0, 0 FROM n"));
    for (const qint64 userId : {2 * pair + 1, 2 * pair + 2}) {
      database.exec(series(nextRoomId, lastRoomId) +
                    QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION SELECT %1, value, X'%2' "
                                   "FROM n")
                        .arg(userId)
                        .arg(properties));
    }
    nextRoomId = lastRoomId + 1;
  }
  for (qsizetype pair = 0; pair < qsizetype(std::size(kPairs)); ++pair) {
    if (!kPairs[pair].hasPrivateRoom) {
      continue;
    }
    database.exec(
        QStringLiteral("INSERT INTO ROOM VALUES (%1, 0, '', NULL, 0, 0)").arg(nextRoomId));
    database.exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION VALUES (%1, %3, X'%4'), "
                                 "(%2, %3, X'%4')")
                      .arg(2 * pair + 1)
                      .arg(2 * pair + 2)
                      .arg(nextRoomId)
                      .arg(properties));
    ++nextRoomId;
  }
}

const BenchDatabaseFile &benchDatabase() {
  static const BenchDatabaseFile file(&fillDatabase);
  return file;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_FindPrivateRoom_Sharing500And4000Rooms(benchmark::State &state) {
  const QuietMessages quiet;
  auto *sqliteStorage = new storage_impl::StorageImpl(benchDatabase().path());
  engine_impl::EngineImpl engine(storage_cache_impl::createStorageCache(sqliteStorage, nullptr));
  RoomEngine *rooms = engine.roomEngine();
  std::vector<double> nanosPerLookUp[std::size(kPairs)];
  for (auto _ : state) {
    for (qint64 pair = 0; pair < qint64(std::size(kPairs)); ++pair) {
      // The first look-up loads what the storage cache holds; a running server has it.
      if (rooms->findPrivateRoomByUserIds(2 * pair + 1, 2 * pair + 2).isNull() ==
          kPairs[pair].hasPrivateRoom) {
        state.SkipWithError("wrong answer");
      }
    }
    for (int round = 0; round < kRounds; ++round) {
      for (qint64 pair = 0; pair < qint64(std::size(kPairs)); ++pair) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kLookUpsPerRound; ++i) {
          benchmark::DoNotOptimize(rooms->findPrivateRoomByUserIds(2 * pair + 1, 2 * pair + 2));
        }
        nanosPerLookUp[pair].push_back(double(timer.nsecsElapsed()) / kLookUpsPerRound);
      }
    }
  }
  state.counters["ns_found_500"] = median(nanosPerLookUp[0]);
  state.counters["ns_found_4000"] = median(nanosPerLookUp[1]);
  state.counters["ns_none_500"] = median(nanosPerLookUp[2]);
  state.counters["ns_none_4000"] = median(nanosPerLookUp[3]);
  state.counters["found_4000_to_500"] = median(nanosPerLookUp[1]) / median(nanosPerLookUp[0]);
  state.counters["none_4000_to_500"] = median(nanosPerLookUp[3]) / median(nanosPerLookUp[2]);
}
BENCHMARK(BM_FindPrivateRoom_Sharing500And4000Rooms)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
