/*
 * Carries a room id and the id of the user whose screen sharing ended, to and from an argument
 * list. fromArgs gives a non-null event only when the reader reports no error for the two ids;
 * otherwise it logs the arguments and returns the null one.
 */
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ScreenSharingFinishedEvent::ScreenSharingFinishedEvent()
    : NetworkMessage(NetworkMessageType::ScreenSharingFinishedEvent, true) {}

ScreenSharingFinishedEvent::ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId)
    : NetworkMessage(NetworkMessageType::ScreenSharingFinishedEvent, false),
      m_roomId(roomId),
      m_screenPublisherUserId(screenPublisherUserId) {}

ScreenSharingFinishedEvent ScreenSharingFinishedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The room comes first, as in toArgs: [7, 42] is room 7 and publisher 42.
  const qint64 roomId = reader.read<qint64>();
  const qint64 screenPublisherUserId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ScreenSharingFinishedEvent, args);
    return ScreenSharingFinishedEvent();
  }
  return ScreenSharingFinishedEvent(roomId, screenPublisherUserId);
}

ArgList ScreenSharingFinishedEvent::toArgs() const {
  ArgList args;
  // A null event is written like any other, with 0 for both ids; the null flag is not among the
  // arguments.
  args.addInt64(m_roomId);
  args.addInt64(m_screenPublisherUserId);
  return args;
}

QString ScreenSharingFinishedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_screenPublisherUserId"), QString::number(m_screenPublisherUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
