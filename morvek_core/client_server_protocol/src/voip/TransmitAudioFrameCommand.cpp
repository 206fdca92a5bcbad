/*
 * Converts a command with one audio frame to and from an argument list with a single byte-array
 * item. fromArgs takes the bytes from the list and lets the frame serializer decode them, while
 * toArgs encodes the frame the same way back. A failure in either reading step is logged and gives
 * the null command.
 */
#include "voip/TransmitAudioFrameCommand.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::OldMorvekAudioFrameSerializer;

TransmitAudioFrameCommand::TransmitAudioFrameCommand()
    : NetworkMessage(NetworkMessageType::TransmitAudioFrameCommand, true) {}

TransmitAudioFrameCommand::TransmitAudioFrameCommand(const OldMorvekAudioFrame &audioFrame)
    : NetworkMessage(NetworkMessageType::TransmitAudioFrameCommand, false),
      m_audioFrame(audioFrame) {}

TransmitAudioFrameCommand TransmitAudioFrameCommand::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray frameBytes = reader.read<QByteArray>();
  OldMorvekAudioFrame frame;
  // The reader is tested first, so bytes from a failed read are not passed to the serializer.
  if (reader.hasError() || !OldMorvekAudioFrameSerializer::fromByteArray(frameBytes, &frame)) {
    logWrongArgs(NetworkMessageType::TransmitAudioFrameCommand, args);
    return TransmitAudioFrameCommand();
  }
  return TransmitAudioFrameCommand(frame);
}

ArgList TransmitAudioFrameCommand::toArgs() const {
  ArgList args;
  args.addByteArray(OldMorvekAudioFrameSerializer::toByteArray(m_audioFrame));
  return args;
}

QString TransmitAudioFrameCommand::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_audioFrame.toString()"), m_audioFrame.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
