/*
 * Converts the notice of changed user self-registration options to and from an argument list whose
 * only item is the options as bytes. The null flag of the event and the null state of the options
 * are separate: the first tells whether the list could be read, the second whether there are
 * options in it.
 */
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Passes true for the null flag, which makes this the form for an unreadable list.
UserSelfRegistrationOptionsChangedEvent::UserSelfRegistrationOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::UserSelfRegistrationOptionsChangedEvent, true) {}

UserSelfRegistrationOptionsChangedEvent::UserSelfRegistrationOptionsChangedEvent(
    const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : NetworkMessage(NetworkMessageType::UserSelfRegistrationOptionsChangedEvent, false),
      m_userSelfRegistrationOptions(userSelfRegistrationOptions) {}

UserSelfRegistrationOptionsChangedEvent UserSelfRegistrationOptionsChangedEvent::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationOptionsChangedEvent, args);
    return UserSelfRegistrationOptionsChangedEvent();
  }
  // The false flag set by this constructor holds even when the bytes parse to null options, so the
  // event still counts as received.
  return UserSelfRegistrationOptionsChangedEvent(
      UserSelfRegistrationOptions::fromByteArray(optionsBytes));
}

ArgList UserSelfRegistrationOptionsChangedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_userSelfRegistrationOptions.toByteArray());
  return args;
}

QString UserSelfRegistrationOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userSelfRegistrationOptions.toString()"),
              m_userSelfRegistrationOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
