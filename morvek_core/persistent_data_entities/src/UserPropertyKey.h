#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A field of a user's profile; the numbers are the keys of the profile's stored form.
// Stored and sent as its number, never its name.
class UserPropertyKey {
 public:
  enum Value : qint16 {
    Undefined = 0,
    Title = 1,
    FirstName = 2,
    MiddleName = 3,
    LastName = 4,
    Nickname = 5,
    DateOfBirth = 6,
    JobTitle = 7,
    JobDepartment = 8,
    JobDescription = 9,
    PhoneNumbers = 10,
    EmailAddresses = 11,
    SocialProfileUrls = 12,
    PostalAddresses = 13,
    PersonalGlobalPermissions = 14,
    IsUserForcedToChangeItsPassword = 15,
    IsUserFromDirectoryServer = 16,
    UserAvatar = 17,
  };

  constexpr UserPropertyKey(Value value) : m_value(value) {}

  // Any other number gives Undefined, after one Critical log line.
  static UserPropertyKey fromInt(int intValue);
  // Every member once, ascending.
  static const QList<UserPropertyKey> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const UserPropertyKey &other) const = default;

 private:
  Value m_value;
};
