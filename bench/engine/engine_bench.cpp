// Creating text messages through the engine against inserting them through the SQLite DAO in
// one run: 10k messages from the members of one room of 1000 members, in event-loop turns of
// 1000 (each turn one transaction), each message checked, written through the storage cache and
// announced to one connected handler. "engine_to_dao" is what the engine and the cache add.
// Cache work that grows with the room (unread counts per member) shows here first.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "QuietMessages.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UtcClock.h"

namespace {

constexpr qint64 kMembers = 1000;
constexpr qint64 kTextMessages = 10000;
constexpr qint64 kMessagesPerTurn = 1000;
constexpr qint64 kRoomId = 1;

void endTurn() { QCoreApplication::processEvents(); }

// Users 1..1000, all members of room 1, written in one committed turn.
void fillRoom(Storage *storage) {
  for (qint64 id = 1; id <= kMembers; ++id) {
    storage->userDao()->insertOrReplaceUser(User(id, QStringLiteral("user%1").arg(id),
                                                 QStringLiteral("hash"), UserStatus::Active, false,
                                                 UserProperties(), 1, 1));
  }
  storage->roomDao()->insertOrReplaceRoom(
      Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
  for (qint64 id = 1; id <= kMembers; ++id) {
    storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(id, kRoomId, UserToRoomRelationProperties()));
  }
  endTurn();
}

QString textOf(qint64 i) {
  return QStringLiteral("A message of ordinary length, number %1").arg(i);
}

double createThroughEngine() {
  QTemporaryDir dir;
  auto *sqliteStorage = new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db")));
  StorageCache *cache = storage_cache_impl::createStorageCache(sqliteStorage, nullptr);
  engine_impl::EngineImpl engine(cache);
  fillRoom(cache);
  qint64 events = 0;
  QObject::connect(&engine, &Engine::engineEvent, [&](const EngineEvent &) { ++events; });
  TextMessageEngine *messages = engine.textMessageEngine();
  QElapsedTimer timer;
  timer.start();
  for (qint64 i = 1; i <= kTextMessages; ++i) {
    messages->createTextMessage(1 + i % kMembers, kRoomId, 0, TextMessageType::Regular,
                                TextMarkupType::TextPlain, textOf(i), TextMessageProperties());
    if (i % kMessagesPerTurn == 0) {
      endTurn();
    }
  }
  endTurn();
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  if (events != kTextMessages) {
    qFatal("Expected one event per message");
  }
  return seconds;
}

// The same rows, each with its sender's read time, straight into the SQLite DAO.
double insertThroughDao() {
  QTemporaryDir dir;
  storage_impl::StorageImpl storage(dir.filePath(QStringLiteral("bench.db")));
  fillRoom(&storage);
  TextMessageDao *messages = storage.textMessageDao();
  QElapsedTimer timer;
  timer.start();
  for (qint64 i = 1; i <= kTextMessages; ++i) {
    const qint64 now = currentUtcMillis();
    TextMessageProperties properties;
    TextMessageReadTimestamps readTimestamps;
    readTimestamps.setReadTimestamp(1 + i % kMembers, now);
    properties.setTextMessageReadTimestamps(readTimestamps);
    messages->insertTextMessage(TextMessage(
        messages->nextTextMessageId(), 1 + i % kMembers, kRoomId, 0, TextMessageType::Regular,
        TextMarkupType::TextPlain, textOf(i), properties, now, now));
    if (i % kMessagesPerTurn == 0) {
      endTurn();
    }
  }
  endTurn();
  return double(timer.nsecsElapsed()) / 1e9;
}

void BM_CreateTextMessages_EngineVsDao(benchmark::State &state) {
  const QuietMessages quiet;
  double engineSeconds = 0;
  double daoSeconds = 0;
  for (auto _ : state) {
    engineSeconds += createThroughEngine();
    daoSeconds += insertThroughDao();
  }
  const double iterations = double(state.iterations());
  state.counters["engine_s"] = engineSeconds / iterations;
  state.counters["dao_s"] = daoSeconds / iterations;
  state.counters["engine_to_dao"] = engineSeconds / daoSeconds;
  state.counters["engine_messages_per_s"] = double(kTextMessages) * iterations / engineSeconds;
}
BENCHMARK(BM_CreateTextMessages_EngineVsDao)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
