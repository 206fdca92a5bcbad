// The cost of permission decisions over a real engine (SQLite storage, storage cache, engine).
// Effective room permissions: one user who is a member of 500 public rooms, each check over the
// three layers, beside a baseline that makes only the look-ups the check makes (user, room,
// relation, basic public room permissions), so the counter "check_to_lookups" is the cost of
// the layering itself. Live watchers: 1000 text-message creation watchers over 500 rooms hear
// 1000 engine events (membership updates); every event recomputes every watcher.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "CreateStorageCache.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "EffectivePermissions.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

namespace {

constexpr qint64 kRooms = 500;
constexpr qint64 kUser = 1;
constexpr int kWatchers = 1000;
constexpr int kEvents = 1000;

// Posted events and due timers wait until this is called, so callers decide whether that work
// falls inside or outside a timed span.
void endTurn() { QCoreApplication::processEvents(); }

// One user in kRooms public rooms, each room with one restricting flag.
struct BenchEngine {
  // Member order matters: storage's initialiser takes its path from dir and engine is built on
  // storage. Destruction runs in reverse, so engine is gone before the temporary directory is
  // deleted.
  QTemporaryDir dir;
  StorageCache *storage = storage_cache_impl::createStorageCache(
      new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db"))), nullptr);
  std::unique_ptr<engine_impl::EngineImpl> engine{new engine_impl::EngineImpl(storage)};

  BenchEngine() {
    storage->userDao()->insertOrReplaceUser(User(kUser, QStringLiteral("user"),
                                                 QStringLiteral("hash"), UserStatus::Active,
                                                 false, UserProperties(), 1, 1));
    RoomPermissions specific;
    // The denied flag differs from the one the timed check reads, m_canSendNudge.
    specific.m_canShareScreen = PermissionState::Denied;
    RoomProperties roomProperties;
    roomProperties.setSpecificRoomPermissions(specific);
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
      storage->roomDao()->insertOrReplaceRoom(Room(roomId, RoomType::Public,
                                                   QStringLiteral("room%1").arg(roomId),
                                                   roomProperties, 1, 1));
      storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
          UserToRoomRelation(kUser, roomId, UserToRoomRelationProperties()));
    }
    // Work queued by the inserts runs here, before a caller starts its timer.
    endTurn();
  }
};

// Each call builds its own engine, so both modes start from the same data, and set-up stays
// untimed. The clock is read only between full passes over the rooms, so a run overshoots one
// second slightly and the rate uses the real elapsed time: 2,000,000 checks in 1004 ms give about
// 1,992,000 per second.
double checksPerSecond(bool lookUpsOnly) {
  BenchEngine bench;
  Engine *engine = bench.engine.get();
  QElapsedTimer timer;
  timer.start();
  qint64 checks = 0;
  int granted = 0;
  while (timer.elapsed() < 1000) {
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
      if (lookUpsOnly) {
        const User user = engine->userEngine()->userByUserId(kUser);
        const Room room = engine->roomEngine()->roomByRoomId(roomId);
        const UserToRoomRelation relation =
            engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(kUser,
                                                                                    roomId);
        const RoomPermissions basic =
            engine->serverPropertyEngine()->basicPublicRoomPermissions();
        // The four look-ups are separate statements above, so short-circuiting here skips none of
        // them.
        granted += !user.isNull() && !room.isNull() && !relation.isNull() &&
                   basic.m_canShareScreen == PermissionState::Granted;
      } else {
        granted += effectiveRoomPermissions(kUser, roomId, engine).m_canSendNudge ==
                   PermissionState::Granted;
      }
    }
    checks += kRooms;
  }
  // Using the sum keeps the compiler from discarding the loop's results.
  benchmark::DoNotOptimize(granted);
  return checks * 1000.0 / timer.elapsed();
}

void BM_EffectiveRoomPermissions_500Rooms(benchmark::State &state) {
  double checks = 0;
  double lookUps = 0;
  for (auto _ : state) {
    checks = checksPerSecond(false);
    lookUps = checksPerSecond(true);
  }
  state.counters["checks_per_s"] = checks;
  state.counters["lookups_only_per_s"] = lookUps;
  // Rates are inverse to cost, hence look-ups on top: 400,000 look-ups and 100,000 checks per
  // second give 4, a check costing four times its look-ups.
  state.counters["check_to_lookups"] = lookUps / checks;
}
// One iteration is enough, since each mode already repeats its work for a second.
BENCHMARK(BM_EffectiveRoomPermissions_500Rooms)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LiveWatchers_1000x1000Events(benchmark::State &state) {
  BenchEngine bench;
  Engine *engine = bench.engine.get();
  // Declared after bench, so the watchers are destroyed while the engine they point to still
  // exists.
  std::vector<std::unique_ptr<PermissionWatcher>> watchers;
  for (int i = 0; i < kWatchers; ++i) {
    // Two watchers share each room: 0 and 500 take room 1 with false, 1 and 501 take room 2 with
    // true.
    watchers.emplace_back(new CreateTextMessagePermissionWatcher(1 + i % kRooms, i % 2 == 1,
                                                                 kUser, engine));
  }
  int changes = 0;
  for (const auto &watcher : watchers) {
    QObject::connect(watcher.get(), &PermissionWatcher::changed, [&changes] { ++changes; });
  }
  double seconds = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    for (int event = 0; event < kEvents; ++event) {
      UserToRoomRelationProperties properties;
      // Flipping the pin makes each update differ from the one before it.
      properties.setIsPinned(event % 2 == 0);
      engine->userToRoomRelationEngine()->updateUserToRoomRelation(
          UserToRoomRelation(kUser, 1, properties));
      // Turns follow events 99, 199 and so on to 999, so the last batch's queued work is still
      // timed.
      if (event % 100 == 99) {
        endTurn();
      }
    }
    seconds = timer.nsecsElapsed() / 1e9;
  }
  benchmark::DoNotOptimize(changes);
  // Derived from the constants, not counted: 2 s would give 500,000 recomputations per second and
  // 2 ms per event.
  state.counters["recomputations_per_s"] = double(kWatchers) * kEvents / seconds;
  state.counters["per_event_ms"] = seconds * 1000.0 / kEvents;
}
BENCHMARK(BM_LiveWatchers_1000x1000Events)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
