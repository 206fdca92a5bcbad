#include "impl/UserIdsByRoomIdCache.h"

#include "TextMessageDao.h"

namespace storage_cache_impl {

UserIdsByRoomIdCache::UserIdsByRoomIdCache(TextMessageDao *dao) : m_dao(dao) {}

FlatSet<qint64> &UserIdsByRoomIdCache::cachedSenders(qint64 roomId) {
  auto found = m_senderUserIdsByRoomId.find(roomId);
  if (found == m_senderUserIdsByRoomId.end()) {
    const FlatSet<qint64> loaded = m_dao->selectSenderUserIdsByRoomId(roomId);
    found = m_senderUserIdsByRoomId.insert(roomId, loaded);
  }
  return found.value();
}

FlatSet<qint64> UserIdsByRoomIdCache::senderUserIdsByRoomId(qint64 roomId) {
  return cachedSenders(roomId);
}

void UserIdsByRoomIdCache::onTextMessageInserted(const TextMessage &textMessage) {
  cachedSenders(textMessage.roomId()).insert(textMessage.userId());
}

void UserIdsByRoomIdCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                const TextMessage &oldTextMessage) {
  if (newTextMessage.hasSameIds(oldTextMessage)) {
    return;
  }
  m_senderUserIdsByRoomId.remove(oldTextMessage.roomId());
  onTextMessageInserted(newTextMessage);
}

void UserIdsByRoomIdCache::onTextMessageDeleted(const TextMessage &textMessage) {
  m_senderUserIdsByRoomId.remove(textMessage.roomId());
}

void UserIdsByRoomIdCache::clear() { m_senderUserIdsByRoomId.clear(); }

}  // namespace storage_cache_impl
