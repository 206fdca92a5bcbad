#pragma once

#include <QString>

#include "User.h"
#include "UserProperties.h"
#include "UserStatus.h"

class Engine;

namespace network_message_processor_impl {

// The changeable fields of a stored user. Storing keeps the user's id and creation time and
// sets the modification time to now.
struct UserRewrite {
  explicit UserRewrite(const User &stored)
      : m_stored(stored),
        m_userName(stored.userName()),
        m_passwordHash(stored.passwordHash()),
        m_status(stored.status()),
        m_isAdmin(stored.isAdmin()),
        m_properties(stored.properties()) {}

  // UserEngine::updateUser, which raises the user's updated event.
  void store(Engine *engine) const;

  const User m_stored;
  QString m_userName;
  QString m_passwordHash;
  UserStatus m_status;
  bool m_isAdmin;
  UserProperties m_properties;
};

// 16 random bytes as 32 lowercase hexadecimal digits.
QString drawTemporaryPassword();

}  // namespace network_message_processor_impl
