#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "FlatSet.h"
#include "IssueChart.h"
#include "IssueChartFilter.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "TextMessageType.h"
#include "TimeRange.h"
#include "UnreadTextMessagesSummary.h"

// The table TEXT_MESSAGE. A missing row is no error: single look-ups give the null message,
// sets are empty. Limits are SQL limits: a negative one means none.
class TextMessageDao {
 public:
  virtual ~TextMessageDao() = default;

  virtual qint64 nextTextMessageId() = 0;
  // A plain insert: an id that exists already raises.
  virtual void insertTextMessage(const TextMessage &textMessage) = 0;
  // An id without a row changes nothing.
  virtual void updateTextMessage(const TextMessage &textMessage) = 0;
  virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
  virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
  virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
  // Both bounds included; the range's null flag is not looked at.
  virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                               const EntityIdRange &range) = 0;
  virtual TextMessage selectTextMessageByTextMessageId(qint64 textMessageId) = 0;
  // The user's newest message of the room, replies included.
  virtual TextMessage selectLastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
  virtual TextMessage selectLastTopLevelTextMessageByRoomId(qint64 roomId) = 0;
  virtual TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(
      const QList<qint64> &roomIds, TextMessageType textMessageType) = 0;
  virtual IssueChart selectIssueTextMessageHeaders(const IssueChartFilter &filter) = 0;
  virtual FlatSet<qint64> selectAllTextMessageIds() = 0;
  virtual FlatSet<qint64> selectTextMessageIdsByUserId(qint64 userId) = 0;
  virtual FlatSet<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId,
                                                                qint64 roomId) = 0;
  virtual TextMessageSet selectTextMessagesByTextMessageIds(
      const QList<qint64> &textMessageIds) = 0;
  virtual EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomId(qint64 roomId) = 0;
  // Both bounds included; the range's null flag is not looked at.
  virtual EntityIdToLastModifiedMap selectTextMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) = 0;
  // The summary checksum of the room: SHA-1 over the digests of its pages of pageSize entries.
  virtual QByteArray selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) = 0;
  // The `limit` newest messages above the id, top-level and replies alike, ascending.
  virtual TextMessageSet selectTextMessagesByRoomIdAfterTextMessageId(qint64 roomId,
                                                                      qint64 textMessageId,
                                                                      int limit) = 0;
  // The `limit` messages with that parent right before the id; parent 0 pages through the
  // room's top-level messages.
  virtual TextMessageSet selectDiscussionTextMessagesBefore(qint64 roomId,
                                                            qint64 parentTextMessageId,
                                                            qint64 textMessageId,
                                                            int limit) = 0;
  // The `limit` messages with that parent right after the id.
  virtual TextMessageSet selectDiscussionTextMessagesAfter(qint64 roomId,
                                                           qint64 parentTextMessageId,
                                                           qint64 textMessageId,
                                                           int limit) = 0;
  // The user's unread messages in every room the user is a member of.
  virtual UnreadTextMessagesSummary selectTextMessagePropertiesForRoomsOfUser(
      qint64 userId) = 0;
  // Sets the user's read time, replacing an earlier one; the last-modified time stays.
  virtual void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 userId,
                                      qint64 readUtcMillis) = 0;
  // Marks the room's messages the user had not read and returns their ids.
  virtual FlatSet<qint64> markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                                     qint64 readUtcMillis) = 0;
  // The authors of the room's messages.
  virtual FlatSet<qint64> selectSenderUserIdsByRoomId(qint64 roomId) = 0;
  virtual DiscussionChart selectTextMessageTreeByRoomId(qint64 roomId) = 0;
  virtual qint64 countTextMessages() = 0;
  // From the first top-level message created at or after the start to the last one created
  // before the end, by id; null when either end finds none.
  virtual EntityIdRange selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
      qint64 roomId, const TimeRange &timeRange) = 0;
};
