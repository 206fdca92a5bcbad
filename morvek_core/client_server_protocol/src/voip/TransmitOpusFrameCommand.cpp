/*
 * Converts a command with a room id and one audio frame to and from an argument list of two items,
 * the frame travelling as serialized bytes. fromArgs either yields a complete command or logs the
 * list and yields the null one; a half-read command does not leave it.
 */
#include "voip/TransmitOpusFrameCommand.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::MorvekAudioFrameSerializer;

TransmitOpusFrameCommand::TransmitOpusFrameCommand()
    : NetworkMessage(NetworkMessageType::TransmitOpusFrameCommand, true) {}

TransmitOpusFrameCommand::TransmitOpusFrameCommand(qint64 roomId,
                                                   const MorvekAudioFrame &audioFrame)
    : NetworkMessage(NetworkMessageType::TransmitOpusFrameCommand, false),
      m_roomId(roomId),
      m_audioFrame(audioFrame) {}

TransmitOpusFrameCommand TransmitOpusFrameCommand::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The reads must keep the order in which toArgs adds the items: room id, then frame bytes.
  const qint64 roomId = reader.read<qint64>();
  const QByteArray frameBytes = reader.read<QByteArray>();
  MorvekAudioFrame frame;
  // A missing item, a mistyped item and undecodable frame bytes all end here, so a caller tells
  // failure by isNull() alone.
  if (reader.hasError() || !MorvekAudioFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::TransmitOpusFrameCommand, args);
    return TransmitOpusFrameCommand();
  }
  return TransmitOpusFrameCommand(roomId, frame);
}

ArgList TransmitOpusFrameCommand::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addByteArray(MorvekAudioFrameSerializer::toByteArray(m_audioFrame));
  return args;
}

QString TransmitOpusFrameCommand::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_audioFrame.toString()"), m_audioFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
