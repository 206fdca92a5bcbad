#pragma once

#include "EngineEvent.h"
#include "User.h"

// A stored user changed; both the new value and the value before are carried.
class UserUpdatedEngineEvent : public EngineEvent {
 public:
  UserUpdatedEngineEvent(const User &user, const User &oldUser);

  const User &user() const { return m_user; }
  const User &oldUser() const { return m_oldUser; }

 private:
  User m_user;
  User m_oldUser;
};
