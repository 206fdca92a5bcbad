// Clearing a room's whole chat history through the engine, against deleting the same messages
// and their attachments one by one through the SQLite DAOs in the same run. The room holds
// half top-level messages and half replies (one per top-level message) and an attachment on
// every tenth message; the room has 100 members. Both delete per message inside one turn and
// commit it. items_per_second staying flat from 1k to 10k messages shows that the per-message
// path does not grow with the room (no per-room structure copied once per message); the engine's
// deletion of a room's messages one by one, with their events, is measured the same way.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "AttachmentDao.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "QuietMessages.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

namespace {

constexpr qint64 kMembers = 100;
constexpr qint64 kRoomId = 1;
constexpr qint64 kCreatedUtcMillis = 1700000000000;

void endTurn() { QCoreApplication::processEvents(); }

// Messages 1..count: odd ids top-level, each even id a reply to the one before it.
void fillRoom(Storage *storage, qint64 count) {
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
  for (qint64 id = 1; id <= count; ++id) {
    const qint64 parentId = id % 2 == 0 ? id - 1 : 0;
    storage->textMessageDao()->insertTextMessage(
        TextMessage(id, 1 + id % kMembers, kRoomId, parentId, TextMessageType::Regular,
                    TextMarkupType::TextPlain,
                    QStringLiteral("A message of ordinary length, number %1").arg(id),
                    TextMessageProperties(), kCreatedUtcMillis + id, kCreatedUtcMillis + id));
    if (id % 10 == 0) {
      storage->attachmentDao()->insertAttachment(
          Attachment(id, id, kRoomId, AttachmentState::ReadyForDownloadFromServerToClient,
                     QStringLiteral("file.bin"), 1000, QByteArray(), AttachmentProperties(),
                     kCreatedUtcMillis, kCreatedUtcMillis));
    }
  }
  endTurn();
}

const TimeRange kWholeHistory(0, kCreatedUtcMillis * 2);

void BM_ClearChatHistory_Engine(benchmark::State &state) {
  const qint64 count = state.range(0);
  const QuietMessages quiet;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto *sqliteStorage = new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db")));
    StorageCache *cache = storage_cache_impl::createStorageCache(sqliteStorage, nullptr);
    auto engine = std::make_unique<engine_impl::EngineImpl>(cache);
    fillRoom(cache, count);
    // Warm whatever the cache keeps for the room, as a running server would have it.
    cache->textMessageDao()->selectTextMessageTreeByRoomId(kRoomId);
    state.ResumeTiming();

    engine->roomEngine()->clearChatHistory(kRoomId, kWholeHistory);
    endTurn();

    state.PauseTiming();
    if (cache->textMessageDao()->countTextMessages() != 0) {
      state.SkipWithError("messages left");
    }
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClearChatHistory_Engine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The engine's per-message cascade over the same room: each top-level message takes its reply
// ids from the cached chart, then each reply and the message go with their own events.
void BM_DeleteTextMessagesByRoomId_Engine(benchmark::State &state) {
  const qint64 count = state.range(0);
  const QuietMessages quiet;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto *sqliteStorage = new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db")));
    StorageCache *cache = storage_cache_impl::createStorageCache(sqliteStorage, nullptr);
    auto engine = std::make_unique<engine_impl::EngineImpl>(cache);
    fillRoom(cache, count);
    cache->textMessageDao()->selectTextMessageTreeByRoomId(kRoomId);
    state.ResumeTiming();

    engine->textMessageEngine()->deleteTextMessagesByRoomId(kRoomId);
    endTurn();

    state.PauseTiming();
    if (cache->textMessageDao()->countTextMessages() != 0) {
      state.SkipWithError("messages left");
    }
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DeleteTextMessagesByRoomId_Engine)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The same deletions straight through the SQLite DAOs, replies before their parent.
void BM_ClearChatHistory_SqliteDaoLoop(benchmark::State &state) {
  const qint64 count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto storage = std::make_unique<storage_impl::StorageImpl>(
        dir.filePath(QStringLiteral("bench.db")));
    fillRoom(storage.get(), count);
    state.ResumeTiming();

    AttachmentDao *attachments = storage->attachmentDao();
    TextMessageDao *textMessages = storage->textMessageDao();
    for (qint64 topLevelId = 1; topLevelId <= count; topLevelId += 2) {
      for (const qint64 id : {topLevelId + 1, topLevelId}) {
        attachments->deleteAttachmentsByTextMessageId(id);
        textMessages->deleteTextMessageByTextMessageId(id);
      }
    }
    endTurn();

    state.PauseTiming();
    storage.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClearChatHistory_SqliteDaoLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
