/*
 * Converts an Opus frame, with its sender and stream number, to and from a three-item argument
 * list. The frame is packed by MorvekAudioFrameSerializer, not the one AudioFrameEvent uses for
 * legacy frames. Unreadable arguments are logged and give the null event.
 */
#include "voip/OpusFrameEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::MorvekAudioFrameSerializer;

OpusFrameEvent::OpusFrameEvent() : NetworkMessage(NetworkMessageType::OpusFrameEvent, true) {}

OpusFrameEvent::OpusFrameEvent(qint64 senderUserId, qint32 ssrc, const MorvekAudioFrame &audioFrame)
    : NetworkMessage(NetworkMessageType::OpusFrameEvent, false),
      m_senderUserId(senderUserId),
      m_ssrc(ssrc),
      m_audioFrame(audioFrame) {}

OpusFrameEvent OpusFrameEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 senderUserId = reader.read<qint64>();
  const qint32 ssrc = reader.read<qint32>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  MorvekAudioFrame frame;
  // The frame is parsed last, after the reader has confirmed all three items.
  if (reader.hasError() || !MorvekAudioFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::OpusFrameEvent, args);
    return OpusFrameEvent();
  }
  return OpusFrameEvent(senderUserId, ssrc, frame);
}

ArgList OpusFrameEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_senderUserId);
  args.addInt32(m_ssrc);
  args.addByteArray(MorvekAudioFrameSerializer::toByteArray(m_audioFrame));
  return args;
}

QString OpusFrameEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  // The stream number is signed, so one with its top bit set prints as negative: the bits
  // 0xFFFFFFFF show as -1.
  builder.add(QStringLiteral("m_ssrc"), QString::number(m_ssrc));
  builder.add(QStringLiteral("m_audioFrame.toString()"), m_audioFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
