/*
 * Carries the new description of a session that changed. It holds the whole description rather
 * than the difference, and leaves reading, writing and the log text to the shared session info
 * helpers.
 */
#include "user_session/UserSessionInfoChangedEvent.h"

#include "core/MessageClassName.h"
#include "impl/SessionInfoEventForm.h"

namespace client_server_protocol {

// Passing true makes the event null, which keeps it apart from an event that is not null but holds
// a null description.
UserSessionInfoChangedEvent::UserSessionInfoChangedEvent()
    : NetworkMessage(NetworkMessageType::UserSessionInfoChangedEvent, true) {}

UserSessionInfoChangedEvent::UserSessionInfoChangedEvent(const UserSessionInfo &userSessionInfo)
    : NetworkMessage(NetworkMessageType::UserSessionInfoChangedEvent, false),
      m_userSessionInfo(userSessionInfo) {}

UserSessionInfoChangedEvent UserSessionInfoChangedEvent::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::sessionInfoEventFromArgs<UserSessionInfoChangedEvent>(args);
}

ArgList UserSessionInfoChangedEvent::toArgs() const {
  return client_server_protocol_impl::sessionInfoEventArgs(m_userSessionInfo);
}

QString UserSessionInfoChangedEvent::toString() const {
  return client_server_protocol_impl::sessionInfoEventText(messageClassName(), isNull(),
                                                           m_userSessionInfo);
}

}  // namespace client_server_protocol
