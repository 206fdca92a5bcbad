// The storage cache's snapshot as it comes back from the database. The first byte chooses the
// form: even, the rest is the whole snapshot; odd, the rest is the payload, put in an envelope
// with the right version and checksum so the payload readers are reached. A snapshot that loads
// saves to bytes that load and save to the same bytes again.
#include <QCryptographicHash>
#include <memory>

#include "ArgList.h"
#include "ArgReader.h"
#include "FuzzSupport.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageCacheImpl.h"

using storage_cache_impl::StorageCacheImpl;

namespace {

constexpr qint16 kSnapshotVersion = 1;

// An empty database held in memory; the cache lives until exit.
StorageCacheImpl *newCache() {
  ensureFuzzApplication();
  return new StorageCacheImpl(new storage_impl::StorageImpl(QStringLiteral(":memory:")), nullptr);
}

QByteArray inEnvelope(const QByteArray &payload) {
  ArgList args;
  args.addInt16(kSnapshotVersion);
  args.addByteArray(payload);
  args.addByteArray(QCryptographicHash::hash(payload, QCryptographicHash::Sha1));
  return args.toByteArray();
}

TextMessage messageOf(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId) {
  return TextMessage(textMessageId, userId, roomId, parentId, TextMessageType::Regular,
                     TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                     TextMessageProperties(), 1000 + textMessageId, 2000 + textMessageId);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static StorageCacheImpl *const cache = newCache();
  FuzzInput input(data, size);
  const bool isPayload = input.takeByte() % 2 != 0;
  const QByteArray rest = input.rest();
  if (!cache->fromByteArray(isPayload ? inEnvelope(rest) : rest)) {
    return 0;
  }
  const QByteArray saved = cache->toByteArray();
  FUZZ_REQUIRE(cache->fromByteArray(saved));
  FUZZ_REQUIRE(cache->toByteArray() == saved);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  std::unique_ptr<StorageCacheImpl> cache(newCache());
  for (qint64 userId = 1; userId <= 3; ++userId) {
    cache->userDao()->insertOrReplaceUser(User(userId, QStringLiteral("u%1").arg(userId),
                                               QStringLiteral("hash"), UserStatus::Active, false,
                                               UserProperties(), 1000, 2000));
  }
  for (const qint64 roomId : {10, 11}) {
    cache->roomDao()->insertOrReplaceRoom(
        Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1000, 2000));
    for (qint64 userId = 1; userId <= 2; ++userId) {
      cache->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
          UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
  }
  TextMessageDao *messages = cache->textMessageDao();
  messages->insertTextMessage(messageOf(1, 1, 10, 0));
  messages->insertTextMessage(messageOf(2, 2, 10, 1));
  messages->insertTextMessage(messageOf(3, 2, 10, 1));
  messages->insertTextMessage(messageOf(4, 1, 11, 0));
  messages->markRoomTextMessagesAsRead(10, 2, 5000);
  // The snapshot keeps only what was asked for.
  for (qint64 userId = 1; userId <= 3; ++userId) {
    messages->selectTextMessagePropertiesForRoomsOfUser(userId);
  }
  for (const qint64 roomId : {10, 11}) {
    messages->selectTextMessageTreeByRoomId(roomId);
    messages->selectTextMessagePagesByRoomId(roomId, 2);
  }
  const QByteArray snapshot = cache->toByteArray();
  ArgReader reader(snapshot);
  reader.readInt16();
  const QByteArray payload = reader.readByteArray();
  FUZZ_REQUIRE(!reader.hasError());
  cache->clearCache();
  return {
      FuzzInputWriter().byte(0).bytes(snapshot).toByteArray(),
      FuzzInputWriter().byte(1).bytes(payload).toByteArray(),
      FuzzInputWriter().byte(0).bytes(cache->toByteArray()).toByteArray(),
  };
}
