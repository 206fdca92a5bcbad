#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QtGlobal>

#include "FlatSet.h"
#include "TextMessage.h"
#include "UnreadTextMessagesSummary.h"

class Storage;
class TextMessageDao;

namespace storage_cache_impl {

// The unread text messages of every user whose summary was asked for, kept current by the
// text message cache after each successful database write. Never writes to the database.
class UnreadTextMessagesSummaryCache {
 public:
  // `dao` is the SQLite DAO that summaries are loaded from; `storage` gives the room members
  // (its membership DAO is asked at each insert, never at construction).
  UnreadTextMessagesSummaryCache(TextMessageDao *dao, Storage *storage);
  UnreadTextMessagesSummaryCache(const UnreadTextMessagesSummaryCache &) = delete;
  UnreadTextMessagesSummaryCache &operator=(const UnreadTextMessagesSummaryCache &) = delete;

  // Never null; the first request for a user reads the database.
  UnreadTextMessagesSummary unreadTextMessagesSummary(qint64 userId);

  void onTextMessageInserted(const TextMessage &textMessage);
  void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
  void onTextMessageDeleted(const TextMessage &textMessage);
  void onTextMessagesMarkedAsRead(qint64 userId, const QList<qint64> &textMessageIds);
  void onRoomTextMessagesMarkedAsRead(qint64 userId, qint64 roomId);
  // The user's rooms changed (joined or left one): its next request reads the database again.
  void removeUser(qint64 userId);

  void clear();
  // Cached users.
  qsizetype size() const { return m_roomIdToTextMessageIdsByUserId.size(); }

  // One ByteArray item per cached user: the BLOB of its summary.
  QByteArray toByteArray() const;
  // On failure false, and the cache keeps what it held.
  bool fromByteArray(const QByteArray &bytes);

 private:
  using RoomIdToTextMessageIds = QMap<qint64, FlatSet<qint64>>;

  void insertStep(const TextMessage &textMessage);
  void deleteStep(const TextMessage &textMessage);
  void addUser(qint64 userId, const RoomIdToTextMessageIds &map);
  void forgetRoomOfUser(qint64 roomId, qint64 userId);

  TextMessageDao *m_dao;
  Storage *m_storage;
  QHash<qint64, RoomIdToTextMessageIds> m_roomIdToTextMessageIdsByUserId;
  // Room id -> the cached users whose map has that room, so that a delete touches only them.
  QHash<qint64, QSet<qint64>> m_userIdsByRoomId;
};

}  // namespace storage_cache_impl
