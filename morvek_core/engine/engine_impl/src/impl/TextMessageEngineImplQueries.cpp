// The read-only operations of the text message engine: look-ups, discussions and the summaries
// and pages that clients synchronise with. None of them changes data or raises an event.

#include <QDebug>
#include <algorithm>

#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomEngine.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "UserToRoomRelationEngine.h"
#include "impl/TextMessageEngineImpl.h"

namespace engine_impl {

// Finds the message before the given one in the same room by id, not by time. With the ids 3, 5
// and 9 in the room, 9 gives 5 and 3 gives the null message, as does an unknown id.
TextMessage TextMessageEngineImpl::previousTextMessageByTextMessageId(qint64 textMessageId) {
  const TextMessage textMessage = textMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    return TextMessage();
  }
  const EntityIdToLastModifiedMap map =
      textMessageIdToLastModifiedByRoomId(textMessage.roomId());
  // The next smaller key, top-level message or reply alike.
  auto position = map.map().lowerBound(textMessageId);
  // lowerBound gives the first key not below the id, so if that is the first key, nothing smaller
  // exists. An empty map ends here too, its begin and end being equal.
  if (position == map.map().cbegin()) {
    return TextMessage();
  }
  // Valid only after the check above, since stepping back from the first entry is undefined.
  --position;
  return textMessageByTextMessageId(position.key());
}

TextMessage TextMessageEngineImpl::lastTextMessageByRoomId(qint64 roomId) {
  // Asks for messages after id 0 with a limit of 1, so the answer depends on the DAO applying its
  // limit to the newest ids and not to those nearest the start.
  const TextMessageSet newest = dao()->selectTextMessagesByRoomIdAfterTextMessageId(roomId, 0, 1);
  return newest.isEmpty() ? TextMessage() : *newest.begin();
}

TextMessage TextMessageEngineImpl::lastTextMessageByUserIdAndRoomId(qint64 userId,
                                                                    qint64 roomId) {
  return dao()->selectLastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageEngineImpl::lastTopLevelTextMessageByRoomId(qint64 roomId) {
  return dao()->selectLastTopLevelTextMessageByRoomId(roomId);
}

// Walks the user's ids in the room from the highest down and stops at the first message without a
// parent. With the ids 4, 8 and 11, where 11 is a reply, the answer is 8. Each reply passed on the
// way costs one look-up.
TextMessage TextMessageEngineImpl::lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId,
                                                                            qint64 roomId) {
  const QList<qint64> ids = dao()->selectTextMessageIdsByUserIdAndRoomId(userId, roomId).list();
  for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
    const TextMessage textMessage = textMessageByTextMessageId(*id);
    if (!textMessage.isNull() && !textMessage.hasParentTextMessage()) {
      return textMessage;
    }
  }
  return TextMessage();
}

// Returns the user's newest message in the discussion, or the null message when the user wrote
// none of it.
TextMessage TextMessageEngineImpl::lastDiscussionTextMessageByUserId(
    qint64 userId, qint64 topLevelTextMessageId) {
  FlatSet<qint64> ids = discussionTextMessageIdsByTopLevelTextMessageId(topLevelTextMessageId);
  // The opening message belongs to the discussion as well, but the reply ids do not include it.
  // The set keeps its order, so the backward walk meets it in its place.
  ids.insert(topLevelTextMessageId);
  const QList<qint64> &list = ids.list();
  for (auto id = list.crbegin(); id != list.crend(); ++id) {
    const TextMessage textMessage = textMessageByTextMessageId(*id);
    if (!textMessage.isNull() && textMessage.userId() == userId) {
      return textMessage;
    }
  }
  return TextMessage();
}

// Limits the result to rooms the user is related to. Messages of other rooms are left out without
// a log entry, so the result may be smaller than the request.
TextMessageSet TextMessageEngineImpl::textMessagesByTextMessageIdsAndUserId(
    const FlatSet<qint64> &textMessageIds, qint64 userId) {
  const TextMessageSet textMessages =
      dao()->selectTextMessagesByTextMessageIds(textMessageIds.list());
  // Fetched once before the loop, so the filter needs no relation look-up for each message.
  const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
  QList<TextMessage> visible;
  for (const TextMessage &textMessage : textMessages) {
    if (roomIds.contains(textMessage.roomId())) {
      visible.append(textMessage);
    }
  }
  return TextMessageSet(visible);
}

TextMessageSet TextMessageEngineImpl::textMessagesByRoomIdsAndTextMessageType(
    const FlatSet<qint64> &roomIds, TextMessageType textMessageType) {
  return dao()->selectTextMessagesByRoomIdsAndTextMessageType(roomIds.list(), textMessageType);
}

IssueChart TextMessageEngineImpl::issueTextMessageHeaders(const IssueChartFilter &filter) {
  return dao()->selectIssueTextMessageHeaders(filter);
}

// Returns the meetings of the user's rooms ordered by start time, which the list of ids alone
// preserves for the caller.
QList<qint64> TextMessageEngineImpl::meetingTextMessageIdsByUserId(qint64 userId) {
  const FlatSet<qint64> roomIds(m_engine->roomEngine()->roomsByUserId(userId).roomIds());
  const TextMessageSet meetings = dao()->selectTextMessagesByRoomIdsAndTextMessageType(
      roomIds.list(), TextMessageType::Meeting);
  // Copied into a list because the order wanted here differs from that of the set.
  QList<TextMessage> byStartTime(meetings.begin(), meetings.end());
  // A stable sort keeps meetings with the same start in the order of the set: ids 1, 2 and 3
  // starting at 300, 100 and 300 come out as 2, 1, 3.
  std::stable_sort(byStartTime.begin(), byStartTime.end(),
                   [](const TextMessage &a, const TextMessage &b) {
                     return a.properties().dateTimeDuration().dateTimeUtcMillis() <
                            b.properties().dateTimeDuration().dateTimeUtcMillis();
                   });
  QList<qint64> ids;
  ids.reserve(byStartTime.size());
  for (const TextMessage &textMessage : byStartTime) {
    ids.append(textMessage.textMessageId());
  }
  return ids;
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  return dao()->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range);
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedByRoomId(
    qint64 roomId) {
  return dao()->selectTextMessageIdToLastModifiedByRoomId(roomId);
}

DiscussionChart TextMessageEngineImpl::textMessageTreeByRoomId(qint64 roomId) {
  return dao()->selectTextMessageTreeByRoomId(roomId);
}

// Accepts just a stored top-level message. An unknown id or a reply is logged and gives an empty
// set, the same result as a message without replies, so callers cannot tell these cases apart.
FlatSet<qint64> TextMessageEngineImpl::discussionTextMessageIdsByTopLevelTextMessageId(
    qint64 textMessageId) {
  const TextMessage textMessage = textMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << textMessageNotFoundText(textMessageId);
    return FlatSet<qint64>();
  }
  if (textMessage.hasParentTextMessage()) {
    qCritical() << topLevelTextMessageExpectedText(textMessageId);
    return FlatSet<qint64>();
  }
  return textMessageTreeByRoomId(textMessage.roomId()).replyIdsOf(textMessageId);
}

// Collects the senders of the replies, each once. The author of the top-level message is included
// only if he or she also replied.
FlatSet<qint64> TextMessageEngineImpl::discussionUserIdsByTopLevelTextMessageId(
    qint64 textMessageId) {
  FlatSet<qint64> userIds;
  for (const qint64 replyId : discussionTextMessageIdsByTopLevelTextMessageId(textMessageId)) {
    const TextMessage reply = textMessageByTextMessageId(replyId);
    // The reply ids come from the room's chart and the message from its own look-up, so a reply
    // missing there is logged and passed over, and the others still count.
    if (reply.isNull()) {
      qCritical() << textMessageNotFoundText(replyId);
      continue;
    }
    userIds.insert(reply.userId());
  }
  return userIds;
}

// The bytes are handed on as the DAO's page query returns them; nothing is calculated here.
QByteArray TextMessageEngineImpl::textMessageSummaryChecksumByRoomId(qint64 roomId,
                                                                     int textMessagesPerPage) {
  return dao()->selectTextMessagePagesByRoomId(roomId, textMessagesPerPage);
}

TextMessageSet TextMessageEngineImpl::textMessagesByRoomIdAfterTextMessageId(
    qint64 roomId, qint64 afterTextMessageId, int limit) {
  return dao()->selectTextMessagesByRoomIdAfterTextMessageId(roomId, afterTextMessageId, limit);
}

// The parent is not looked up first, unlike in discussionTextMessageIdsByTopLevelTextMessageId, so
// an unknown parent is not logged here.
TextMessageSet TextMessageEngineImpl::discussionTextMessagesBefore(qint64 roomId,
                                                                   qint64 parentTextMessageId,
                                                                   qint64 beforeTextMessageId,
                                                                   int limit) {
  return dao()->selectDiscussionTextMessagesBefore(roomId, parentTextMessageId,
                                                   beforeTextMessageId, limit);
}

TextMessageSet TextMessageEngineImpl::discussionTextMessagesAfter(qint64 roomId,
                                                                  qint64 parentTextMessageId,
                                                                  qint64 afterTextMessageId,
                                                                  int limit) {
  return dao()->selectDiscussionTextMessagesAfter(roomId, parentTextMessageId,
                                                  afterTextMessageId, limit);
}

UnreadTextMessagesSummary TextMessageEngineImpl::textMessagePropertiesForRoomsOfUser(
    qint64 userId) {
  return dao()->selectTextMessagePropertiesForRoomsOfUser(userId);
}

// Covers the whole room with one DAO query, where discussionUserIdsByTopLevelTextMessageId loads
// the replies of one discussion singly.
FlatSet<qint64> TextMessageEngineImpl::senderUserIdsByRoomId(qint64 roomId) {
  return dao()->selectSenderUserIdsByRoomId(roomId);
}

qint64 TextMessageEngineImpl::textMessageCount() { return dao()->countTextMessages(); }

}  // namespace engine_impl
