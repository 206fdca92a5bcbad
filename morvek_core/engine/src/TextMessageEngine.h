#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "FlatSet.h"
#include "IssueChart.h"
#include "IssueChartFilter.h"
#include "TextMarkupType.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "TextMessageType.h"
#include "UnreadTextMessagesSummary.h"

// The sub-engine of text messages, reached through Engine::textMessageEngine. Every change
// checks what it needs (the id unused or present, the sender and the room stored, a reply's
// parent a stored top-level message of the same room), refuses with one Critical log line and
// no event, and otherwise raises its events. Every write stores a parent id below 1 as 0 and
// the issue assignees ascending without duplicates, and its event carries that stored form.
class TextMessageEngine : public QObject {
 public:
  explicit TextMessageEngine(QObject *parent = nullptr);
  ~TextMessageEngine() override;

  virtual qint64 nextTextMessageId() = 0;
  // Stores the message as given, but for the stored form above.
  virtual void createTextMessage(const TextMessage &textMessage) = 0;
  // A new message from the sender, created now and read by its sender only (any read times in
  // the properties are replaced). Returns the allocated id, also when the creation was refused:
  // a caller that must know looks the message up.
  virtual qint64 createTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                   TextMessageType textMessageType, TextMarkupType textMarkupType,
                                   const QString &text,
                                   const TextMessageProperties &properties) = 0;
  // A change of sender, room or parent deletes the stored message with its replies and
  // attachments and stores the new one.
  virtual void updateTextMessage(const TextMessage &textMessage) = 0;
  // Creates the new and updates the stored messages of the set, refusing only the messages
  // that fail a check; one created event (not newly created) and one updated event for the
  // whole set.
  virtual void createOrUpdateTextMessages(const TextMessageSet &textMessages) = 0;
  // With the message's replies (depth first, each once, only those of the message's room) and
  // attachments, each raising its own event.
  virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
  virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
  virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
  // Both bounds of the range included.
  virtual void deleteTextMessagesByRoomIdAndRange(qint64 roomId, const EntityIdRange &range) = 0;

  // The null message when there is none.
  virtual TextMessage textMessageByTextMessageId(qint64 textMessageId) = 0;
  // The message of the same room with the next lower id, reply or not; null for the oldest.
  virtual TextMessage previousTextMessageByTextMessageId(qint64 textMessageId) = 0;
  // The newest message of the room, replies included.
  virtual TextMessage lastTextMessageByRoomId(qint64 roomId) = 0;
  virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
  virtual TextMessage lastTopLevelTextMessageByRoomId(qint64 roomId) = 0;
  virtual TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
  // The user's newest message of the discussion, the top-level message being the last
  // candidate.
  virtual TextMessage lastDiscussionTextMessageByUserId(qint64 userId,
                                                        qint64 topLevelTextMessageId) = 0;
  // Only the messages of rooms the user is a member of.
  virtual TextMessageSet textMessagesByTextMessageIdsAndUserId(
      const FlatSet<qint64> &textMessageIds, qint64 userId) = 0;
  virtual TextMessageSet textMessagesByRoomIdsAndTextMessageType(
      const FlatSet<qint64> &roomIds, TextMessageType textMessageType) = 0;
  virtual IssueChart issueTextMessageHeaders(const IssueChartFilter &filter) = 0;
  // The meetings of the user's rooms by start time.
  virtual QList<qint64> meetingTextMessageIdsByUserId(qint64 userId) = 0;
  virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) = 0;
  virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedByRoomId(qint64 roomId) = 0;
  virtual DiscussionChart textMessageTreeByRoomId(qint64 roomId) = 0;
  // The direct replies of a top-level message; empty, after a Critical line, for an unknown
  // message or a reply.
  virtual FlatSet<qint64> discussionTextMessageIdsByTopLevelTextMessageId(
      qint64 textMessageId) = 0;
  // The senders of the replies, not of the top-level message itself.
  virtual FlatSet<qint64> discussionUserIdsByTopLevelTextMessageId(qint64 textMessageId) = 0;
  virtual QByteArray textMessageSummaryChecksumByRoomId(qint64 roomId,
                                                        int textMessagesPerPage) = 0;
  virtual TextMessageSet textMessagesByRoomIdAfterTextMessageId(qint64 roomId,
                                                                qint64 afterTextMessageId,
                                                                int limit) = 0;
  virtual TextMessageSet discussionTextMessagesBefore(qint64 roomId, qint64 parentTextMessageId,
                                                      qint64 beforeTextMessageId, int limit) = 0;
  virtual TextMessageSet discussionTextMessagesAfter(qint64 roomId, qint64 parentTextMessageId,
                                                     qint64 afterTextMessageId, int limit) = 0;
  // The user's unread messages in each of the user's rooms.
  virtual UnreadTextMessagesSummary textMessagePropertiesForRoomsOfUser(qint64 userId) = 0;
  virtual FlatSet<qint64> senderUserIdsByRoomId(qint64 roomId) = 0;
  virtual qint64 textMessageCount() = 0;

  // Read state. The reader's read time of each listed message (UTC ms): a time in the future
  // is stored as now, one below 1 as 0, and the last-modified time becomes now. Unknown
  // messages and messages of rooms the reader is no member of are logged and skipped; one
  // TextMessagesUpdatedEngineEvent carries the written ones.
  virtual void setTextMessageReadTimestamps(
      qint64 readerUserId, const QMap<qint64, qint64> &readTimestampByTextMessageId) = 0;
  // Marks the messages as read now, also as local data items, and raises
  // TextMessagesMarkedAsReadEngineEvent. Membership is not checked.
  virtual void markTextMessagesAsRead(const QList<qint64> &textMessageIds,
                                      qint64 readerUserId) = 0;
  // The same for every message of the room the reader has not read yet.
  virtual void markRoomTextMessagesAsRead(qint64 roomId, qint64 readerUserId) = 0;
};
