/*
 * Turns a request for one page of a room's messages into a flat argument list and back. toArgs
 * writes the fields out, and fromArgs either rebuilds the request from such a list or logs the
 * arguments and returns the null request. Items are matched by position, so the two methods must
 * handle the same types in the same order. The direction is the one field that changes its type on
 * the way.
 */
#include "text_message/pagination/TextMessagesInRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TextMessagesInRoomRequest::TextMessagesInRoomRequest()
    : Request(NetworkMessageType::TextMessagesInRoomRequest) {}

TextMessagesInRoomRequest::TextMessagesInRoomRequest(qint32 requestId, qint64 roomId,
                                                     qint64 parentTextMessageId,
                                                     qint64 boundaryTextMessageId,
                                                     qint32 maxTextMessagesLimit,
                                                     Direction direction)
    : Request(NetworkMessageType::TextMessagesInRoomRequest, requestId),
      m_roomId(roomId),
      m_parentTextMessageId(parentTextMessageId),
      m_boundaryTextMessageId(boundaryTextMessageId),
      m_maxTextMessagesLimit(maxTextMessagesLimit),
      m_direction(direction) {}

TextMessagesInRoomRequest TextMessagesInRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 parentTextMessageId = reader.read<qint64>();
  const qint64 boundaryTextMessageId = reader.read<qint64>();
  const qint32 maxTextMessagesLimit = reader.read<qint32>();
  const bool isNext = reader.read<bool>();
  // The error is tested once, after all six reads, so the values above mean nothing until this
  // test has passed. One bad item discards the whole request; a partly filled one is not returned.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessagesInRoomRequest, args);
    return TextMessagesInRoomRequest();
  }
  // Both Bool values map to a direction, so parsing can't produce a number outside the enum.
  return TextMessagesInRoomRequest(requestId, roomId, parentTextMessageId, boundaryTextMessageId,
                                   maxTextMessagesLimit,
                                   isNext ? Direction::Next : Direction::Previous);
}

ArgList TextMessagesInRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_parentTextMessageId);
  args.addInt64(m_boundaryTextMessageId);
  args.addInt32(m_maxTextMessagesLimit);
  // Previous goes out as false. A third Direction value would also be written as false and come
  // back as Previous, so adding one means changing this item's type here and in fromArgs together.
  args.addBool(m_direction == Direction::Next);
  return args;
}

QString TextMessagesInRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_parentTextMessageId"), QString::number(m_parentTextMessageId));
  builder.add(QStringLiteral("m_boundaryTextMessageId"), QString::number(m_boundaryTextMessageId));
  builder.add(QStringLiteral("m_maxTextMessagesLimit"), QString::number(m_maxTextMessagesLimit));
  builder.add(QStringLiteral("m_direction"), m_direction == Direction::Next ? "Next" : "Previous");
  return builder.toString();
}

}  // namespace client_server_protocol
