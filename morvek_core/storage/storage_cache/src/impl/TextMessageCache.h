#pragma once

#include <QByteArray>
#include <QString>

#include "TextMessageDao.h"
#include "impl/DiscussionChartCache.h"
#include "impl/EntityIdToLastModifiedCache.h"
#include "impl/IssueChartCache.h"
#include "impl/SummaryChecksumCache.h"
#include "impl/TextMessageHash.h"
#include "impl/UnreadTextMessagesSummaryCache.h"
#include "impl/UserIdsByRoomIdCache.h"

class Storage;

namespace storage_cache_impl {

// The storage cache's TextMessageDao. Writes reach the SQLite DAO first and are then announced
// to every member; bulk deletes empty every member first. Recently read messages, per-room
// id -> last-modified maps and five kinds of derived answers are served from memory.
class TextMessageCache : public TextMessageDao {
 public:
  // `storage` is the storage cache the members reach other DAOs through (room members, all
  // rooms); they ask it only when they need it, never here.
  TextMessageCache(TextMessageDao *dao, Storage *storage);
  ~TextMessageCache() override;
  TextMessageCache(const TextMessageCache &) = delete;
  TextMessageCache &operator=(const TextMessageCache &) = delete;

  qint64 nextTextMessageId() override;
  void insertTextMessage(const TextMessage &textMessage) override;
  void updateTextMessage(const TextMessage &textMessage) override;
  void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
  void deleteTextMessagesByUserId(qint64 userId) override;
  void deleteTextMessagesByRoomId(qint64 roomId) override;
  void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                       const EntityIdRange &range) override;
  TextMessage selectTextMessageByTextMessageId(qint64 textMessageId) override;
  TextMessage selectLastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessage selectLastTopLevelTextMessageByRoomId(qint64 roomId) override;
  TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(
      const QList<qint64> &roomIds, TextMessageType textMessageType) override;
  IssueChart selectIssueTextMessageHeaders(const IssueChartFilter &filter) override;
  FlatSet<qint64> selectAllTextMessageIds() override;
  FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) override;
  FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessageSet selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds) override;
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomId(qint64 roomId) override;
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  QByteArray selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) override;
  TextMessageSet selectTextMessagesByRoomIdAfterTextMessageId(qint64 roomId, qint64 textMessageId,
                                                              int limit) override;
  TextMessageSet selectDiscussionTextMessagesBefore(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 textMessageId, int limit) override;
  TextMessageSet selectDiscussionTextMessagesAfter(qint64 roomId, qint64 parentTextMessageId,
                                                   qint64 textMessageId, int limit) override;
  UnreadTextMessagesSummary selectTextMessagePropertiesForRoomsOfUser(qint64 userId) override;
  void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 userId,
                              qint64 readUtcMillis) override;
  FlatSet<qint64> markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                             qint64 readUtcMillis) override;
  FlatSet<qint64> selectSenderUserIdsByRoomId(qint64 roomId) override;
  DiscussionChart selectTextMessageTreeByRoomId(qint64 roomId) override;
  qint64 countTextMessages() override;
  EntityIdRange selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
      qint64 roomId, const TimeRange &timeRange) override;

  // The membership cache's call after the user joined or left a room: the user's unread
  // summary is read from the database again on its next request.
  void onUserToRoomRelationChanged(qint64 userId);

  // Empties every member; nothing is written.
  void clear();
  QString toString() const;

  // The snapshot payload: an ArgList of three ByteArrays (unread summaries, discussion charts,
  // summary checksums).
  QByteArray toByteArray() const;
  // Stops at the first part refused; the caller then clears everything.
  bool fromByteArray(const QByteArray &bytes);

 private:
  void announceInserted(const TextMessage &textMessage);
  void announceUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
  void announceDeleted(const TextMessage &textMessage);

  TextMessageDao *m_dao;
  TextMessageHash m_textMessageHash;
  EntityIdToLastModifiedCache m_textMessageIdToLastModifiedCache;
  UnreadTextMessagesSummaryCache m_unreadTextMessagesSummaryCache;
  SummaryChecksumCache m_textMessageSummaryChecksumCache;
  UserIdsByRoomIdCache m_userIdsByRoomIdCache;
  DiscussionChartCache m_discussionChartCache;
  IssueChartCache m_issueChartCache;
};

}  // namespace storage_cache_impl
