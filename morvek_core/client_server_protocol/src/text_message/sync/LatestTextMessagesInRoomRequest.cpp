/*
 * Packs a request for a room's messages above a given id into four integer items and unpacks it
 * again. The values pass through as given in both directions; selecting messages by them is left
 * to the code that handles the request. A list that can't be read is logged and becomes the null
 * request, so callers of fromArgs have to tell that one apart from a real request.
 */
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Gives the base class no request id, unlike the constructor below. fromArgs falls back on this
// one when an item can't be read.
LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest()
    : Request(NetworkMessageType::LatestTextMessagesInRoomRequest) {}

LatestTextMessagesInRoomRequest::LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId,
                                                                 qint64 greaterThanTextMessageId,
                                                                 qint32 maxTextMessagesLimit)
    : Request(NetworkMessageType::LatestTextMessagesInRoomRequest, requestId),
      m_roomId(roomId),
      m_greaterThanTextMessageId(greaterThanTextMessageId),
      m_maxTextMessagesLimit(maxTextMessagesLimit) {}

LatestTextMessagesInRoomRequest LatestTextMessagesInRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 greaterThanTextMessageId = reader.read<qint64>();
  const qint32 maxTextMessagesLimit = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LatestTextMessagesInRoomRequest, args);
    return LatestTextMessagesInRoomRequest();
  }
  // The room id and the bound are both qint64, so exchanging them would compile without complaint.
  // The reads above, this call and toArgs have to agree on their order.
  return LatestTextMessagesInRoomRequest(requestId, roomId, greaterThanTextMessageId,
                                         maxTextMessagesLimit);
}

// For request 5, room 12, bound 500 and limit 50 the list is Int32 5, Int64 12, Int64 500, Int32
// 50.
ArgList LatestTextMessagesInRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_greaterThanTextMessageId);
  args.addInt32(m_maxTextMessagesLimit);
  return args;
}

QString LatestTextMessagesInRoomRequest::toString() const {
  // The builder gets no base text here, so the null flag and the request id are added by hand.
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_greaterThanTextMessageId"),
              QString::number(m_greaterThanTextMessageId));
  builder.add(QStringLiteral("m_maxTextMessagesLimit"), QString::number(m_maxTextMessagesLimit));
  return builder.toString();
}

}  // namespace client_server_protocol
