#pragma once

#include <QObject>

#include "EngineEvent.h"
#include "TextMessageEngine.h"

class StorageCache;
class TextMessageDao;

namespace engine_impl {

class EngineImpl;

class TextMessageEngineImpl : public TextMessageEngine {
  Q_OBJECT

 public:
  TextMessageEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~TextMessageEngineImpl() override;

  qint64 nextTextMessageId() override;
  void createTextMessage(const TextMessage &textMessage) override;
  qint64 createTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                           TextMessageType textMessageType, TextMarkupType textMarkupType,
                           const QString &text, const TextMessageProperties &properties) override;
  void updateTextMessage(const TextMessage &textMessage) override;
  void createOrUpdateTextMessages(const TextMessageSet &textMessages) override;
  void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
  void deleteTextMessagesByUserId(qint64 userId) override;
  void deleteTextMessagesByRoomId(qint64 roomId) override;
  void deleteTextMessagesByRoomIdAndRange(qint64 roomId, const EntityIdRange &range) override;

  TextMessage textMessageByTextMessageId(qint64 textMessageId) override;
  // Defined in TextMessageEngineImplQueries.cpp.
  TextMessage previousTextMessageByTextMessageId(qint64 textMessageId) override;
  TextMessage lastTextMessageByRoomId(qint64 roomId) override;
  TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessage lastTopLevelTextMessageByRoomId(qint64 roomId) override;
  TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  TextMessage lastDiscussionTextMessageByUserId(qint64 userId,
                                                qint64 topLevelTextMessageId) override;
  TextMessageSet textMessagesByTextMessageIdsAndUserId(const FlatSet<qint64> &textMessageIds,
                                                       qint64 userId) override;
  TextMessageSet textMessagesByRoomIdsAndTextMessageType(
      const FlatSet<qint64> &roomIds, TextMessageType textMessageType) override;
  IssueChart issueTextMessageHeaders(const IssueChartFilter &filter) override;
  QList<qint64> meetingTextMessageIdsByUserId(qint64 userId) override;
  EntityIdToLastModifiedMap textMessageIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  EntityIdToLastModifiedMap textMessageIdToLastModifiedByRoomId(qint64 roomId) override;
  DiscussionChart textMessageTreeByRoomId(qint64 roomId) override;
  FlatSet<qint64> discussionTextMessageIdsByTopLevelTextMessageId(qint64 textMessageId) override;
  FlatSet<qint64> discussionUserIdsByTopLevelTextMessageId(qint64 textMessageId) override;
  QByteArray textMessageSummaryChecksumByRoomId(qint64 roomId, int textMessagesPerPage) override;
  TextMessageSet textMessagesByRoomIdAfterTextMessageId(qint64 roomId, qint64 afterTextMessageId,
                                                        int limit) override;
  TextMessageSet discussionTextMessagesBefore(qint64 roomId, qint64 parentTextMessageId,
                                              qint64 beforeTextMessageId, int limit) override;
  TextMessageSet discussionTextMessagesAfter(qint64 roomId, qint64 parentTextMessageId,
                                             qint64 afterTextMessageId, int limit) override;
  UnreadTextMessagesSummary textMessagePropertiesForRoomsOfUser(qint64 userId) override;
  FlatSet<qint64> senderUserIdsByRoomId(qint64 roomId) override;
  qint64 textMessageCount() override;

  // Read state, defined in TextMessageReadState.cpp.
  void setTextMessageReadTimestamps(
      qint64 readerUserId, const QMap<qint64, qint64> &readTimestampByTextMessageId) override;
  void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 readerUserId) override;
  void markRoomTextMessagesAsRead(qint64 roomId, qint64 readerUserId) override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  TextMessageDao *dao();
  // True when the message was inserted; raises nothing itself.
  bool doCreateTextMessage(const TextMessage &textMessage);
  // True when the stored message changed; *oldTextMessage is then the message as it was stored.
  // A change of keys or parent replaces the stored message through the deletion cascade, whose
  // events are raised here.
  bool doUpdateTextMessage(const TextMessage &textMessage, TextMessage *oldTextMessage);
  // The sender and the room of the message are stored; logs the first that is not.
  bool hasSenderAndRoom(const TextMessage &textMessage);
  // A reply's parent is a stored top-level message of the reply's room other than the reply
  // itself; logs why not. Messages are given in their stored form.
  bool hasValidParent(const TextMessage &textMessage);
  bool canBeStored(const TextMessage &textMessage);
  // The reply ids below the message in its room's chart, each once, replies before their parent
  // and the message last, walked without recursion: stored data may hold chains of any depth,
  // and cycles.
  QList<qint64> deletionOrder(const TextMessage &textMessage);
  // Its attachments, its row, then its event.
  void deleteOneTextMessage(const TextMessage &textMessage);
  void deleteTextMessagesByIds(const QList<qint64> &textMessageIds);

  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
