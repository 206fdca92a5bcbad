/*
 * Converts a legacy audio frame, with its sender and channel number, to and from a three-item
 * argument list. The frame is packed by OldMorvekAudioFrameSerializer into the last item.
 * Unreadable items or frame bytes are logged and give the null event.
 */
#include "voip/AudioFrameEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::OldMorvekAudioFrameSerializer;

AudioFrameEvent::AudioFrameEvent() : NetworkMessage(NetworkMessageType::AudioFrameEvent, true) {}

AudioFrameEvent::AudioFrameEvent(qint64 senderUserId, qint32 audioChannelId,
                                 const OldMorvekAudioFrame &audioFrame)
    : NetworkMessage(NetworkMessageType::AudioFrameEvent, false),
      m_senderUserId(senderUserId),
      m_audioChannelId(audioChannelId),
      m_audioFrame(audioFrame) {}

AudioFrameEvent AudioFrameEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The item types, Int64, Int32 and ByteArray, are the same as those of OpusFrameEvent, so the
  // list alone does not tell the two events apart; the message type does.
  const qint64 senderUserId = reader.read<qint64>();
  const qint32 audioChannelId = reader.read<qint32>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  OldMorvekAudioFrame frame;
  // A frame that fails to parse rejects the whole event, even when the sender and channel were
  // read correctly.
  if (reader.hasError() || !OldMorvekAudioFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::AudioFrameEvent, args);
    return AudioFrameEvent();
  }
  return AudioFrameEvent(senderUserId, audioChannelId, frame);
}

ArgList AudioFrameEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_senderUserId);
  args.addInt32(m_audioChannelId);
  args.addByteArray(OldMorvekAudioFrameSerializer::toByteArray(m_audioFrame));
  return args;
}

QString AudioFrameEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  builder.add(QStringLiteral("m_audioChannelId"), QString::number(m_audioChannelId));
  builder.add(QStringLiteral("m_audioFrame.toString()"), m_audioFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
