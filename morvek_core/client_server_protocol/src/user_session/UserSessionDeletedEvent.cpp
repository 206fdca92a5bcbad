/*
 * Moves the event for an ended session between its typed form and an argument list whose one item
 * is the session's hash. There is no request id, since the event is not an answer to a request.
 */
#include "user_session/UserSessionDeletedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The flag makes this the null event, which fromArgs returns for a list that does not read.
UserSessionDeletedEvent::UserSessionDeletedEvent()
    : NetworkMessage(NetworkMessageType::UserSessionDeletedEvent, true) {}

UserSessionDeletedEvent::UserSessionDeletedEvent(const QByteArray &userSessionIdHash)
    : NetworkMessage(NetworkMessageType::UserSessionDeletedEvent, false),
      m_userSessionIdHash(userSessionIdHash) {}

UserSessionDeletedEvent UserSessionDeletedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray userSessionIdHash = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSessionDeletedEvent, args);
    return UserSessionDeletedEvent();
  }
  // An empty hash that reads without an error still gives an event that is not null.
  return UserSessionDeletedEvent(userSessionIdHash);
}

ArgList UserSessionDeletedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_userSessionIdHash);
  return args;
}

QString UserSessionDeletedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.addByteArray(QStringLiteral("m_userSessionIdHash"), m_userSessionIdHash);
  return builder.toString();
}

}  // namespace client_server_protocol
