/*
 * Translates users to and from an eight-item form, and lists of users to and from a sequence of
 * those forms. Items are matched by position, so a field added or moved in the writer must be
 * added or moved in the reading lambda as well. A null user is written as empty bytes.
 */
#include "impl/UserSerializer.h"

#include "impl/EntityForms.h"

namespace client_server_protocol_impl {

QByteArray UserSerializer::toByteArray(const User &user) {
  if (user.isNull()) {
    return {};
  }
  ArgList args;
  args.addInt64(user.userId());
  args.addString(user.userName());
  // Holds the third place, which the reader takes as the password hash; without it the status and
  // all later items would shift by one.
  args.addString(QString());
  args.addInt8(static_cast<qint8>(user.status().toInt()));
  args.addBool(user.isAdmin());
  args.addByteArray(user.properties().toByteArray());
  args.addInt64(user.createdUtcMillis());
  args.addInt64(user.lastModifiedUtcMillis());
  return args.toByteArray();
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *user) {
  return readEntityForm(bytes, user, [](ArgReader &r) {
    const qint64 userId = r.readInt64();
    const QString userName = r.readString();
    // Since the writer sends no hash, encoding and decoding a user does not preserve it.
    const QString passwordHash = r.readString();
    const qint8 status = r.readInt8();
    const bool isAdmin = r.readBool();
    const QByteArray properties = r.readByteArray();
    const qint64 created = r.readInt64();
    const qint64 lastModified = r.readInt64();
    if (r.hasError()) {
      return User();
    }
    return User(userId, userName, passwordHash, UserStatus::fromInt(status), isAdmin,
                UserProperties::fromByteArray(properties), created, lastModified);
  });
}

QByteArray UserSerializer::toByteArray(const QList<User> &users) {
  return writeElementForms(users, [](const User &user) { return toByteArray(user); });
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, QList<User> *users) {
  return readElementForms<User>(bytes, users, &UserSerializer::fromByteArray);
}

}  // namespace client_server_protocol_impl
