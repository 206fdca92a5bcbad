#include "impl/UnreadTextMessagesSummaryCache.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "UserToRoomRelationDao.h"

namespace storage_cache_impl {

UnreadTextMessagesSummaryCache::UnreadTextMessagesSummaryCache(TextMessageDao *dao,
                                                               Storage *storage)
    : m_dao(dao), m_storage(storage) {}

UnreadTextMessagesSummary UnreadTextMessagesSummaryCache::unreadTextMessagesSummary(qint64 userId) {
  const auto found = m_roomIdToTextMessageIdsByUserId.constFind(userId);
  if (found != m_roomIdToTextMessageIdsByUserId.cend()) {
    return UnreadTextMessagesSummary(userId, found.value());
  }
  const UnreadTextMessagesSummary loaded = m_dao->selectTextMessagePropertiesForRoomsOfUser(userId);
  const RoomIdToTextMessageIds map =
      loaded.isNull() ? RoomIdToTextMessageIds() : loaded.roomIdToTextMessageIds();
  addUser(userId, map);
  return UnreadTextMessagesSummary(userId, map);
}

void UnreadTextMessagesSummaryCache::addUser(qint64 userId, const RoomIdToTextMessageIds &map) {
  m_roomIdToTextMessageIdsByUserId.insert(userId, map);
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    m_userIdsByRoomId[it.key()].insert(userId);
  }
}

void UnreadTextMessagesSummaryCache::forgetRoomOfUser(qint64 roomId, qint64 userId) {
  const auto users = m_userIdsByRoomId.find(roomId);
  if (users == m_userIdsByRoomId.end()) {
    return;
  }
  users->remove(userId);
  if (users->isEmpty()) {
    m_userIdsByRoomId.erase(users);
  }
}

void UnreadTextMessagesSummaryCache::insertStep(const TextMessage &textMessage) {
  if (m_roomIdToTextMessageIdsByUserId.isEmpty()) {
    return;
  }
  const qint64 roomId = textMessage.roomId();
  const qint64 textMessageId = textMessage.textMessageId();
  const QMap<qint64, qint64> &readers =
      textMessage.properties().textMessageReadTimestamps().userIdToReadUtcMillis();
  const FlatSet<qint64> members =
      m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
  for (const qint64 userId : members) {
    const auto user = m_roomIdToTextMessageIdsByUserId.find(userId);
    if (user == m_roomIdToTextMessageIdsByUserId.end()) {
      continue;
    }
    if (readers.contains(userId)) {
      const auto room = user->find(roomId);
      if (room != user->end() && room->remove(textMessageId) && room->isEmpty()) {
        user->erase(room);
        forgetRoomOfUser(roomId, userId);
      }
    } else {
      FlatSet<qint64> &unread = (*user)[roomId];
      if (unread.isEmpty()) {
        m_userIdsByRoomId[roomId].insert(userId);
      }
      unread.insert(textMessageId);
    }
  }
}

void UnreadTextMessagesSummaryCache::deleteStep(const TextMessage &textMessage) {
  const qint64 roomId = textMessage.roomId();
  const auto users = m_userIdsByRoomId.constFind(roomId);
  if (users == m_userIdsByRoomId.cend()) {
    return;
  }
  // Copied: emptied rooms are forgotten while walking.
  const QSet<qint64> userIds = users.value();
  for (const qint64 userId : userIds) {
    RoomIdToTextMessageIds &map = m_roomIdToTextMessageIdsByUserId[userId];
    const auto room = map.find(roomId);
    if (room != map.end() && room->remove(textMessage.textMessageId()) && room->isEmpty()) {
      map.erase(room);
      forgetRoomOfUser(roomId, userId);
    }
  }
}

void UnreadTextMessagesSummaryCache::onTextMessageInserted(const TextMessage &textMessage) {
  insertStep(textMessage);
}

void UnreadTextMessagesSummaryCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                          const TextMessage &oldTextMessage) {
  deleteStep(oldTextMessage);
  insertStep(newTextMessage);
}

void UnreadTextMessagesSummaryCache::onTextMessageDeleted(const TextMessage &textMessage) {
  deleteStep(textMessage);
}

void UnreadTextMessagesSummaryCache::onTextMessagesMarkedAsRead(
    qint64 userId, const QList<qint64> &textMessageIds) {
  const auto user = m_roomIdToTextMessageIdsByUserId.find(userId);
  if (user == m_roomIdToTextMessageIdsByUserId.end()) {
    return;
  }
  for (auto room = user->begin(); room != user->end();) {
    for (const qint64 textMessageId : textMessageIds) {
      room->remove(textMessageId);
    }
    if (room->isEmpty()) {
      forgetRoomOfUser(room.key(), userId);
      room = user->erase(room);
    } else {
      ++room;
    }
  }
}

void UnreadTextMessagesSummaryCache::onRoomTextMessagesMarkedAsRead(qint64 userId, qint64 roomId) {
  const auto user = m_roomIdToTextMessageIdsByUserId.find(userId);
  if (user != m_roomIdToTextMessageIdsByUserId.end() && user->remove(roomId) > 0) {
    forgetRoomOfUser(roomId, userId);
  }
}

void UnreadTextMessagesSummaryCache::removeUser(qint64 userId) {
  const auto user = m_roomIdToTextMessageIdsByUserId.constFind(userId);
  if (user == m_roomIdToTextMessageIdsByUserId.cend()) {
    return;
  }
  for (auto room = user->cbegin(); room != user->cend(); ++room) {
    forgetRoomOfUser(room.key(), userId);
  }
  m_roomIdToTextMessageIdsByUserId.erase(user);
}

void UnreadTextMessagesSummaryCache::clear() {
  m_roomIdToTextMessageIdsByUserId.clear();
  m_userIdsByRoomId.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const {
  ArgList args;
  for (auto it = m_roomIdToTextMessageIdsByUserId.cbegin();
       it != m_roomIdToTextMessageIdsByUserId.cend(); ++it) {
    args.addByteArray(UnreadTextMessagesSummary(it.key(), it.value()).toByteArray());
  }
  return args.toByteArray();
}

bool UnreadTextMessagesSummaryCache::fromByteArray(const QByteArray &bytes) {
  ArgReader reader(bytes);
  QHash<qint64, RoomIdToTextMessageIds> loaded;
  while (reader.hasNext()) {
    const QByteArray item = reader.readByteArray();
    if (reader.hasError()) {
      break;
    }
    const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(item);
    if (summary.isNull()) {
      return false;
    }
    loaded.insert(summary.userId(), summary.roomIdToTextMessageIds());
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  clear();
  for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
    addUser(it.key(), it.value());
  }
  return true;
}

}  // namespace storage_cache_impl
