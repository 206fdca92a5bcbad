/*
 * Declares the store for text messages on top of a borrowed DaoContext. Single-message queries
 * answer a miss with a default TextMessage, and the set and map queries with an empty result. The
 * read marks are handled here as well: one method marks given messages, another finds a room's
 * unread ones and passes them to the first.
 */
#pragma once

#include "TextMessageDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoContext;

class TextMessageDaoImpl : public TextMessageDao {
 public:
  // Creates the table and its indexes when missing.
  explicit TextMessageDaoImpl(DaoContext *daoContext);

  qint64 nextTextMessageId() override;
  void insertTextMessage(const TextMessage &textMessage) override;
  void updateTextMessage(const TextMessage &textMessage) override;
  void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
  void deleteTextMessagesByUserId(qint64 userId) override;
  void deleteTextMessagesByRoomId(qint64 roomId) override;
  // The range includes its first and last id.
  void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                       const EntityIdRange &range) override;
  TextMessage selectTextMessageByTextMessageId(qint64 textMessageId) override;
  TextMessage selectLastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessage selectLastTopLevelTextMessageByRoomId(qint64 roomId) override;
  // Prepares a new statement on each call, as the room ids are part of the SQL text.
  TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(
      const QList<qint64> &roomIds, TextMessageType textMessageType) override;
  IssueChart selectIssueTextMessageHeaders(const IssueChartFilter &filter) override;
  FlatSet<qint64> selectAllTextMessageIds() override;
  FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) override;
  FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessageSet selectTextMessagesByTextMessageIds(
      const QList<qint64> &textMessageIds) override;
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomId(qint64 roomId) override;
  EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  // Reads the ids and times of the whole room on each call, so its cost grows with the room.
  QByteArray selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) override;
  TextMessageSet selectTextMessagesByRoomIdAfterTextMessageId(qint64 roomId,
                                                              qint64 textMessageId,
                                                              int limit) override;
  TextMessageSet selectDiscussionTextMessagesBefore(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 textMessageId, int limit) override;
  TextMessageSet selectDiscussionTextMessagesAfter(qint64 roomId, qint64 parentTextMessageId,
                                                   qint64 textMessageId, int limit) override;
  UnreadTextMessagesSummary selectTextMessagePropertiesForRoomsOfUser(qint64 userId) override;
  // Reads and writes each message separately, so the cost is two statements per id.
  void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 userId,
                              qint64 readUtcMillis) override;
  // Returns the ids it has marked, empty if the user had read everything.
  FlatSet<qint64> markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                             qint64 readUtcMillis) override;
  FlatSet<qint64> selectSenderUserIdsByRoomId(qint64 roomId) override;
  DiscussionChart selectTextMessageTreeByRoomId(qint64 roomId) override;
  qint64 countTextMessages() override;
  // Replies are ignored; either bound without a match gives a default EntityIdRange.
  EntityIdRange selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
      qint64 roomId, const TimeRange &timeRange) override;

 private:
  // Shared by the deletes that take a single id.
  void execWithId(const QString &sqlText, qint64 id);
  // Expects a statement with all values bound and not yet stepped, selecting every column in table
  // order.
  TextMessage selectOne(SQLiteStatementWrapper &statement);

  // Not owned; it must outlive this object, since each method goes through it.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
