/*
 * Copies the new user first, then the old one; swapped arguments would compile.
 */
#include "UserUpdatedEngineEvent.h"

UserUpdatedEngineEvent::UserUpdatedEngineEvent(const User &user, const User &oldUser)
    : EngineEvent(EngineEventType::UserUpdatedEngineEvent), m_user(user), m_oldUser(oldUser) {}
