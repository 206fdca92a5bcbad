/*
 * Tells that a key frame is needed for the screen sharing in one room. It derives from
 * NetworkMessage directly and so carries no request id, only the room id.
 */
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// True marks the null event, which fromArgs returns on bad arguments; the constructor with a room
// id passes false.
KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent()
    : NetworkMessage(NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, true) {}

KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent(qint64 roomId)
    : NetworkMessage(NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, false),
      m_roomId(roomId) {}

KeyFrameForScreenSharingRequiredEvent KeyFrameForScreenSharingRequiredEvent::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  // Checks that the item could be read, not that such a room exists; a room id of 0 or below is
  // accepted.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, args);
    return KeyFrameForScreenSharingRequiredEvent();
  }
  return KeyFrameForScreenSharingRequiredEvent(roomId);
}

ArgList KeyFrameForScreenSharingRequiredEvent::toArgs() const {
  ArgList args;
  // The null flag is not among the arguments, so a receiver sees a null event only when its own
  // read fails.
  args.addInt64(m_roomId);
  return args;
}

QString KeyFrameForScreenSharingRequiredEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

}  // namespace client_server_protocol
