/*
 * Encodes the accounts of an import request and decodes them with strict failure: one unreadable
 * account rejects the whole list. Both readers build their result in a local object and assign it
 * at the end, so the caller's object is unchanged when they return false.
 */
#include "impl/UsersToImportSerializer.h"

#include <algorithm>

#include "ArgList.h"
#include "ArgReader.h"

namespace client_server_protocol_impl {

using client_server_protocol::UserToImport;

namespace {

// Sorting has to come first, since std::unique drops only neighbouring duplicates: {7, 3, 7, 5}
// becomes {3, 5, 7, 7} and then {3, 5, 7}.
QList<qint64> sortedUnique(QList<qint64> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

QByteArray UsersToImportSerializer::toByteArray(const UserToImport &user) {
  if (user.m_isNull) {
    return {};
  }
  ArgList args;
  args.addString(user.m_userName);
  args.addString(user.m_password);
  args.addInt8(static_cast<qint8>(user.m_userStatus.toInt()));
  args.addBool(user.m_isAdmin);
  args.addByteArray(user.m_userProperties.toByteArray());
  args.addInt64List(user.m_roomIds);
  args.addInt64List(user.m_moderatorRoomIds);
  return args.toByteArray();
}

bool UsersToImportSerializer::fromByteArray(const QByteArray &bytes, UserToImport *user) {
  // The counterpart of the null case in toByteArray: empty bytes are a successful read of a null
  // user.
  if (bytes.isEmpty()) {
    *user = UserToImport();
    return true;
  }
  ArgReader r(bytes);
  const QString userName = r.readString();
  const QString password = r.readString();
  const qint8 status = r.readInt8();
  const bool isAdmin = r.readBool();
  const QByteArray properties = r.readByteArray();
  const QList<qint64> roomIds = r.readInt64List();
  const QList<qint64> moderatorRoomIds = r.readInt64List();
  if (r.hasError()) {
    return false;
  }
  UserToImport read;
  // Has to be cleared, or toByteArray would write this user as empty bytes.
  read.m_isNull = false;
  read.m_userName = userName;
  read.m_password = password;
  read.m_userStatus = UserStatus::fromInt(status);
  read.m_isAdmin = isAdmin;
  read.m_userProperties = UserProperties::fromByteArray(properties);
  // The writer sends both room lists as they stand, so ordering and removal of duplicates happen
  // only on reading.
  read.m_roomIds = sortedUnique(roomIds);
  read.m_moderatorRoomIds = sortedUnique(moderatorRoomIds);
  *user = std::move(read);
  return true;
}

QByteArray UsersToImportSerializer::toByteArray(const QList<UserToImport> &users) {
  ArgList args;
  for (const UserToImport &user : users) {
    args.addByteArray(toByteArray(user));
  }
  return args.toByteArray();
}

bool UsersToImportSerializer::fromByteArray(const QByteArray &bytes, QList<UserToImport> *users) {
  ArgReader r(bytes);
  // Tested before the loop so that bytes rejected at the start are not taken for a list without
  // users.
  if (r.hasError()) {
    return false;
  }
  QList<UserToImport> read;
  while (r.hasNext()) {
    const QByteArray userBytes = r.readByteArray();
    UserToImport user;
    // The item's own error is tested before its bytes are decoded. An empty ByteArray item passes
    // and adds a null user to the list.
    if (r.hasError() || !fromByteArray(userBytes, &user)) {
      return false;
    }
    read.append(std::move(user));
  }
  *users = std::move(read);
  return true;
}

}  // namespace client_server_protocol_impl
