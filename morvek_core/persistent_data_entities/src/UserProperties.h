#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "GlobalPermissions.h"

// A user's profile. A plain record: code that builds or edits a profile sets its fields one by
// one. Stored as an ArgMap BLOB that always holds keys 1 to 16 (the UserPropertyKey numbers),
// the same bytes in the database and in protocol messages.
class UserProperties {
 public:
  UserProperties() = default;

  bool operator==(const UserProperties &other) const = default;

  // Never fails: bytes that are no ArgMap give the default profile, a missing key or an item of
  // another type gives that field's default.
  static UserProperties fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  QString toString() const;

  // The first e-mail address, or an empty text when there is none.
  const QString &firstEmailAddress() const;
  // Makes the address the only entry, also when it is empty.
  void setEmailAddress(const QString &emailAddress);

  QString m_title;
  QString m_firstName;
  QString m_middleName;
  QString m_lastName;
  QString m_nickname;
  QDate m_dateOfBirth;
  QString m_jobTitle;
  QString m_jobDepartment;
  QString m_jobDescription;
  QStringList m_phoneNumbers;
  QStringList m_emailAddresses;
  QStringList m_socialProfileUrls;
  QStringList m_postalAddresses;
  // The user's own layer over the server's basic global permissions.
  GlobalPermissions m_personalGlobalPermissions;
  bool m_isUserForcedToChangeItsPassword = false;
  bool m_isUserFromDirectoryServer = false;
};
