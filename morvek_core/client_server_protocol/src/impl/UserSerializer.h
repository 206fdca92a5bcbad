#pragma once

#include <QByteArray>
#include <QList>

#include "User.h"

namespace client_server_protocol_impl {

// The user forms. The password hash never leaves the server: it is written as an empty text.
class UserSerializer {
 public:
  static QByteArray toByteArray(const User &user);
  static bool fromByteArray(const QByteArray &bytes, User *user);
  static QByteArray toByteArray(const QList<User> &users);
  static bool fromByteArray(const QByteArray &bytes, QList<User> *users);
};

}  // namespace client_server_protocol_impl
