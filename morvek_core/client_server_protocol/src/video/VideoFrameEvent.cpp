/*
 * Converts a plain video frame and its sender to and from a two-item argument list. The frame is
 * packed by the serializer that TransmitVideoFrameRequest uses, but here an Int64 sender id takes
 * the place of the Int32 request id. Unreadable arguments are logged and give the null event.
 */
#include "video/VideoFrameEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::MorvekVideoFrameSerializer;

VideoFrameEvent::VideoFrameEvent() : NetworkMessage(NetworkMessageType::VideoFrameEvent, true) {}

VideoFrameEvent::VideoFrameEvent(qint64 senderUserId, const MorvekVideoFrame &videoFrame)
    : NetworkMessage(NetworkMessageType::VideoFrameEvent, false),
      m_senderUserId(senderUserId),
      m_videoFrame(videoFrame) {}

VideoFrameEvent VideoFrameEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 senderUserId = reader.read<qint64>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  MorvekVideoFrame frame;
  // The order of the two checks matters: the frame bytes are parsed only once the reader reports
  // no error for the items.
  if (reader.hasError() || !MorvekVideoFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::VideoFrameEvent, args);
    return VideoFrameEvent();
  }
  return VideoFrameEvent(senderUserId, frame);
}

ArgList VideoFrameEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_senderUserId);
  args.addByteArray(MorvekVideoFrameSerializer::toByteArray(m_videoFrame));
  return args;
}

QString VideoFrameEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  builder.add(QStringLiteral("m_videoFrame.toString()"), m_videoFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
