#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "LdapAttribute.h"
#include "LdapSearchParams.h"
#include "UserProperties.h"

class Engine;

// Turns one directory entry into a created or updated local user with its mapped profile
// fields and picture. Made for one use; the password hash, when given, is the one to store (a
// new directory user's that no password matches, or one of the password the directory has just
// accepted at a login); it is made before, off the main thread, and never logged.
class DirectoryServerUserSynchronizerUtil {
 public:
  // userName is the local, lower-cased name.
  DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName,
                                      const std::optional<QString> &passwordHash,
                                      const QList<LdapAttribute> &ldapAttributes);

  // False, after a warning, when the name is not a valid user name; otherwise creates or
  // updates the user and the picture.
  bool sync();

  // The user-name attribute, then the mapped attribute of every profile field that has one, in
  // key order: what a search asks the directory for.
  static QStringList ldapAttributeNames(Engine *engine);
  // A search of the whole subtree under the configured base for the user entries that the
  // filter picks, with those attributes.
  static LdapSearchParams userSearchParams(Engine *engine, const LdapSearchFilterPointer &filter,
                                           qint32 timeLimitSeconds);

 private:
  void createOrUpdateUser();
  void syncUserPicture();
  UserProperties userPropertiesFromLdapAttributes() const;
  // The first attribute of that exact name; the null attribute when there is none.
  LdapAttribute ldapAttribute(const QString &name) const;

  Engine *m_engine;
  QString m_userName;
  std::optional<QString> m_passwordHash;
  QList<LdapAttribute> m_ldapAttributes;
};
