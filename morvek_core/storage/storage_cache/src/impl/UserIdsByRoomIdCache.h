#pragma once

#include <QHash>
#include <QtGlobal>

#include "FlatSet.h"
#include "TextMessage.h"

class TextMessageDao;

namespace storage_cache_impl {

// The senders of each room that was asked for or written to. A deletion forgets the room, so
// a sender whose last message went disappears on the next read.
class UserIdsByRoomIdCache {
 public:
  // `dao` is the SQLite DAO that a room's senders are loaded from.
  explicit UserIdsByRoomIdCache(TextMessageDao *dao);
  UserIdsByRoomIdCache(const UserIdsByRoomIdCache &) = delete;
  UserIdsByRoomIdCache &operator=(const UserIdsByRoomIdCache &) = delete;

  FlatSet<qint64> senderUserIdsByRoomId(qint64 roomId);

  // Called after the database holds the message, so loading the room here already sees it.
  void onTextMessageInserted(const TextMessage &textMessage);
  void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
  void onTextMessageDeleted(const TextMessage &textMessage);

  void clear();
  // Cached rooms.
  qsizetype size() const { return m_senderUserIdsByRoomId.size(); }

 private:
  FlatSet<qint64> &cachedSenders(qint64 roomId);

  TextMessageDao *m_dao;
  QHash<qint64, FlatSet<qint64>> m_senderUserIdsByRoomId;
};

}  // namespace storage_cache_impl
