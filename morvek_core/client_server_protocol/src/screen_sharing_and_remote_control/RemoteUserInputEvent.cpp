/*
 * Carries opaque input bytes, with the room and the two users they concern, to and from an
 * argument list. The bytes pass through both directions without being parsed, so a malformed input
 * block is not noticed here. A failed read of an argument is logged and gives the null event.
 */
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RemoteUserInputEvent::RemoteUserInputEvent()
    : NetworkMessage(NetworkMessageType::RemoteUserInputEvent, true) {}

RemoteUserInputEvent::RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId,
                                           const QByteArray &eventData)
    : NetworkMessage(NetworkMessageType::RemoteUserInputEvent, false),
      m_roomId(roomId),
      m_masterUserId(masterUserId),
      m_slaveUserId(slaveUserId),
      m_eventData(eventData) {}

RemoteUserInputEvent RemoteUserInputEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  // Three Int64 values in a row can't be told apart by type: [7, 3, 9] means room 7, master 3 and
  // slave 9, and reading them in another order would mix up the users without an error.
  const qint64 masterUserId = reader.read<qint64>();
  const qint64 slaveUserId = reader.read<qint64>();
  const QByteArray eventData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RemoteUserInputEvent, args);
    return RemoteUserInputEvent();
  }
  return RemoteUserInputEvent(roomId, masterUserId, slaveUserId, eventData);
}

ArgList RemoteUserInputEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_masterUserId);
  args.addInt64(m_slaveUserId);
  args.addByteArray(m_eventData);
  return args;
}

QString RemoteUserInputEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_masterUserId"), QString::number(m_masterUserId));
  builder.add(QStringLiteral("m_slaveUserId"), QString::number(m_slaveUserId));
  // Shows only the size, so 12 bytes of input appear as QByteArray[size=12] and the input itself
  // stays out of the text.
  builder.add(QStringLiteral("m_eventData"),
              QStringLiteral("QByteArray[size=%1]").arg(m_eventData.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
