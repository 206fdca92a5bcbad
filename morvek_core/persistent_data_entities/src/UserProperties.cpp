#include "UserProperties.h"

#include <limits>

#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "UserPropertyKey.h"

namespace {

// Key 6 holds the Julian day number of the date of birth, or this for no date.
constexpr qint32 kNoDate = -1;

constexpr qint16 key(UserPropertyKey::Value value) { return static_cast<qint16>(value); }

QString listText(const QStringList &list) {
  return QLatin1Char('{') + list.join(QLatin1StringView(", ")) + QLatin1Char('}');
}

qint32 julianDayOf(const QDate &date) {
  if (!date.isValid()) {
    return kNoDate;
  }
  const qint64 julianDay = date.toJulianDay();
  // Dates millions of years away do not fit the stored Int32; storing no date beats storing a
  // wrapped-around one.
  if (julianDay < std::numeric_limits<qint32>::min() ||
      julianDay > std::numeric_limits<qint32>::max()) {
    return kNoDate;
  }
  return static_cast<qint32>(julianDay);
}

}  // namespace

UserProperties UserProperties::fromByteArray(const QByteArray &bytes) {
  UserProperties properties;
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return properties;
  }
  properties.m_title = map.valueString(key(UserPropertyKey::Title), QString());
  properties.m_firstName = map.valueString(key(UserPropertyKey::FirstName), QString());
  properties.m_middleName = map.valueString(key(UserPropertyKey::MiddleName), QString());
  properties.m_lastName = map.valueString(key(UserPropertyKey::LastName), QString());
  properties.m_nickname = map.valueString(key(UserPropertyKey::Nickname), QString());
  const qint32 julianDay = map.valueInt32(key(UserPropertyKey::DateOfBirth), kNoDate);
  if (julianDay != kNoDate) {
    properties.m_dateOfBirth = QDate::fromJulianDay(julianDay);
  }
  properties.m_jobTitle = map.valueString(key(UserPropertyKey::JobTitle), QString());
  properties.m_jobDepartment = map.valueString(key(UserPropertyKey::JobDepartment), QString());
  properties.m_jobDescription = map.valueString(key(UserPropertyKey::JobDescription), QString());
  properties.m_phoneNumbers = map.valueStringList(key(UserPropertyKey::PhoneNumbers), {});
  properties.m_emailAddresses = map.valueStringList(key(UserPropertyKey::EmailAddresses), {});
  properties.m_socialProfileUrls =
      map.valueStringList(key(UserPropertyKey::SocialProfileUrls), {});
  properties.m_postalAddresses = map.valueStringList(key(UserPropertyKey::PostalAddresses), {});
  properties.m_personalGlobalPermissions = GlobalPermissions::valueFromByteArray(
      map.valueByteArray(key(UserPropertyKey::PersonalGlobalPermissions), QByteArray()));
  properties.m_isUserForcedToChangeItsPassword =
      map.valueBool(key(UserPropertyKey::IsUserForcedToChangeItsPassword), false);
  properties.m_isUserFromDirectoryServer =
      map.valueBool(key(UserPropertyKey::IsUserFromDirectoryServer), false);
  return properties;
}

QByteArray UserProperties::toByteArray() const {
  ArgMap map;
  map.insertString(key(UserPropertyKey::Title), m_title);
  map.insertString(key(UserPropertyKey::FirstName), m_firstName);
  map.insertString(key(UserPropertyKey::MiddleName), m_middleName);
  map.insertString(key(UserPropertyKey::LastName), m_lastName);
  map.insertString(key(UserPropertyKey::Nickname), m_nickname);
  map.insertInt32(key(UserPropertyKey::DateOfBirth), julianDayOf(m_dateOfBirth));
  map.insertString(key(UserPropertyKey::JobTitle), m_jobTitle);
  map.insertString(key(UserPropertyKey::JobDepartment), m_jobDepartment);
  map.insertString(key(UserPropertyKey::JobDescription), m_jobDescription);
  map.insertStringList(key(UserPropertyKey::PhoneNumbers), m_phoneNumbers);
  map.insertStringList(key(UserPropertyKey::EmailAddresses), m_emailAddresses);
  map.insertStringList(key(UserPropertyKey::SocialProfileUrls), m_socialProfileUrls);
  map.insertStringList(key(UserPropertyKey::PostalAddresses), m_postalAddresses);
  map.insertByteArray(key(UserPropertyKey::PersonalGlobalPermissions),
                      m_personalGlobalPermissions.toByteArray());
  map.insertBool(key(UserPropertyKey::IsUserForcedToChangeItsPassword),
                 m_isUserForcedToChangeItsPassword);
  map.insertBool(key(UserPropertyKey::IsUserFromDirectoryServer), m_isUserFromDirectoryServer);
  return map.toByteArray();
}

QString UserProperties::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserProperties::toString")));
  builder.add(QStringLiteral("m_title"), m_title);
  builder.add(QStringLiteral("m_firstName"), m_firstName);
  builder.add(QStringLiteral("m_middleName"), m_middleName);
  builder.add(QStringLiteral("m_lastName"), m_lastName);
  builder.add(QStringLiteral("m_nickname"), m_nickname);
  builder.add(QStringLiteral("m_dateOfBirth.toString()"), m_dateOfBirth.toString());
  builder.add(QStringLiteral("m_jobTitle"), m_jobTitle);
  builder.add(QStringLiteral("m_jobDepartment"), m_jobDepartment);
  builder.add(QStringLiteral("m_jobDescription"), m_jobDescription);
  builder.add(QStringLiteral("m_phoneNumbers"), listText(m_phoneNumbers));
  builder.add(QStringLiteral("m_emailAddresses"), listText(m_emailAddresses));
  builder.add(QStringLiteral("m_socialProfileUrls"), listText(m_socialProfileUrls));
  builder.add(QStringLiteral("m_postalAddresses"), listText(m_postalAddresses));
  builder.add(QStringLiteral("m_personalGlobalPermissions.toString()"),
              m_personalGlobalPermissions.toString());
  builder.addBool(QStringLiteral("m_isUserForcedToChangeItsPassword"),
                  m_isUserForcedToChangeItsPassword);
  builder.addBool(QStringLiteral("m_isUserFromDirectoryServer"), m_isUserFromDirectoryServer);
  return builder.toString();
}

const QString &UserProperties::firstEmailAddress() const {
  static const QString empty;
  return m_emailAddresses.isEmpty() ? empty : m_emailAddresses.first();
}

void UserProperties::setEmailAddress(const QString &emailAddress) {
  m_emailAddresses = QStringList{emailAddress};
}
