/*
 * Converts a forwarded scalable frame, with its event number and sender, to and from a three-item
 * argument list. The frame itself is packed into the last item by SvcVideoFrameSerializer, so
 * reading has two stages: the items first, then the frame inside its bytes. A failure in either
 * stage logs the arguments and yields the null event.
 */
#include "video/SvcVideoFrameEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::SvcVideoFrameSerializer;

SvcVideoFrameEvent::SvcVideoFrameEvent()
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEvent, true) {}

SvcVideoFrameEvent::SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId,
                                       const SvcVideoFrame &svcVideoFrame)
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEvent, false),
      m_svcVideoFrameEventId(svcVideoFrameEventId),
      m_senderUserId(senderUserId),
      m_svcVideoFrame(svcVideoFrame) {}

SvcVideoFrameEvent SvcVideoFrameEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The event number and the sender are both Int64, so swapping these two reads would raise no
  // type error and would silently exchange the values.
  const qint64 eventId = reader.read<qint64>();
  const qint64 senderUserId = reader.read<qint64>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  SvcVideoFrame frame;
  // The reader is checked first, so the frame bytes are parsed only after all three items were
  // read without error.
  if (reader.hasError() || !SvcVideoFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::SvcVideoFrameEvent, args);
    return SvcVideoFrameEvent();
  }
  return SvcVideoFrameEvent(eventId, senderUserId, frame);
}

ArgList SvcVideoFrameEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_svcVideoFrameEventId);
  args.addInt64(m_senderUserId);
  args.addByteArray(SvcVideoFrameSerializer::toByteArray(m_svcVideoFrame));
  return args;
}

QString SvcVideoFrameEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_svcVideoFrameEventId"), QString::number(m_svcVideoFrameEventId));
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  builder.add(QStringLiteral("m_svcVideoFrame.toString()"), m_svcVideoFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
