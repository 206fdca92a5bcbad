/*
 * Carries a frame with its request id and room to and from an argument list. It names no
 * publisher, so the publisher id that ScreenVideoFrameEvent needs has to come from outside this
 * request. A failed read is logged and gives the default-built request, with no part of the
 * arguments kept.
 */
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SendScreenVideoFrameRequest::SendScreenVideoFrameRequest()
    : Request(NetworkMessageType::SendScreenVideoFrameRequest) {}

// QByteArray is implicitly shared, so storing the frame here takes a reference and copies no
// bytes.
SendScreenVideoFrameRequest::SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId,
                                                         const QByteArray &screenVideoFrameData)
    : Request(NetworkMessageType::SendScreenVideoFrameRequest, requestId),
      m_roomId(roomId),
      m_screenVideoFrameData(screenVideoFrameData) {}

SendScreenVideoFrameRequest SendScreenVideoFrameRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The request id is Int32 while the room is Int64; each read must use the width that toArgs adds
  // at the same position.
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray frameData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendScreenVideoFrameRequest, args);
    return SendScreenVideoFrameRequest();
  }
  return SendScreenVideoFrameRequest(requestId, roomId, frameData);
}

ArgList SendScreenVideoFrameRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addByteArray(m_screenVideoFrameData);
  return args;
}

QString SendScreenVideoFrameRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_screenVideoFrameData.length()"),
              QString::number(m_screenVideoFrameData.length()));
  return builder.toString();
}

}  // namespace client_server_protocol
