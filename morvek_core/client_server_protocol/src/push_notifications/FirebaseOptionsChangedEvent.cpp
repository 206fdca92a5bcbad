/*
 * Carries new Firebase options as an event of three strings, with no request id in front of them.
 * fromArgs rebuilds the options from those strings, and logs the arguments and returns the null
 * event if a read fails.
 */
#include "push_notifications/FirebaseOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The true marks the event as null. The other constructor passes false whatever the options hold,
// so an event with empty options still differs from a failed read.
FirebaseOptionsChangedEvent::FirebaseOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::FirebaseOptionsChangedEvent, true) {}

FirebaseOptionsChangedEvent::FirebaseOptionsChangedEvent(const FirebaseOptions &firebaseOptions)
    : NetworkMessage(NetworkMessageType::FirebaseOptionsChangedEvent, false),
      m_firebaseOptions(firebaseOptions) {}

FirebaseOptionsChangedEvent FirebaseOptionsChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // All three items are strings, so a different order here than in toArgs would raise no read
  // error and would just put the values in the wrong fields.
  const QString projectId = reader.read<QString>();
  const QString applicationId = reader.read<QString>();
  const QString apiKey = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::FirebaseOptionsChangedEvent, args);
    return FirebaseOptionsChangedEvent();
  }
  return FirebaseOptionsChangedEvent(FirebaseOptions(projectId, applicationId, apiKey));
}

ArgList FirebaseOptionsChangedEvent::toArgs() const {
  ArgList args;
  args.addString(m_firebaseOptions.projectId());
  args.addString(m_firebaseOptions.applicationId());
  args.addString(m_firebaseOptions.apiKey());
  return args;
}

QString FirebaseOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_firebaseOptions.toString()"), m_firebaseOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
