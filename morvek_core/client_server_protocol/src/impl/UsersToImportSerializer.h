#pragma once

#include <QByteArray>
#include <QList>

#include "user/import_users/UserToImport.h"

namespace client_server_protocol_impl {

// The forms of an import request; their readers log nothing (the request logs its own line).
class UsersToImportSerializer {
 public:
  static QByteArray toByteArray(const client_server_protocol::UserToImport &user);
  // The room id lists are stored sorted, each id once.
  static bool fromByteArray(const QByteArray &bytes, client_server_protocol::UserToImport *user);
  static QByteArray toByteArray(const QList<client_server_protocol::UserToImport> &users);
  // Bytes that do not parse and an item that is not a ByteArray fail the read: an import must
  // not go ahead with a part of its accounts silently dropped.
  static bool fromByteArray(const QByteArray &bytes,
                            QList<client_server_protocol::UserToImport> *users);
};

}  // namespace client_server_protocol_impl
