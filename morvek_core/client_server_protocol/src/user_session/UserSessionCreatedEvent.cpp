/*
 * Announces a session by carrying its description as the event's only payload. Reading, writing
 * and the log text go through helpers shared with other events of this form, so a change in the
 * helpers changes those events too.
 */
#include "user_session/UserSessionCreatedEvent.h"

#include "core/MessageClassName.h"
#include "impl/SessionInfoEventForm.h"

namespace client_server_protocol {

// true marks the event as null; the constructor that takes a description passes false.
UserSessionCreatedEvent::UserSessionCreatedEvent()
    : NetworkMessage(NetworkMessageType::UserSessionCreatedEvent, true) {}

UserSessionCreatedEvent::UserSessionCreatedEvent(const UserSessionInfo &userSessionInfo)
    : NetworkMessage(NetworkMessageType::UserSessionCreatedEvent, false),
      m_userSessionInfo(userSessionInfo) {}

UserSessionCreatedEvent UserSessionCreatedEvent::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::sessionInfoEventFromArgs<UserSessionCreatedEvent>(args);
}

ArgList UserSessionCreatedEvent::toArgs() const {
  return client_server_protocol_impl::sessionInfoEventArgs(m_userSessionInfo);
}

QString UserSessionCreatedEvent::toString() const {
  return client_server_protocol_impl::sessionInfoEventText(messageClassName(), isNull(),
                                                           m_userSessionInfo);
}

}  // namespace client_server_protocol
