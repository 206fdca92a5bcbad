/*
 * Keeps a map from profile field number to directory attribute name and converts it to and from a
 * flat run of number and name pairs. The constructor seeds the mappable keys with empty names; the
 * built-in mapping and the byte reader both start from that state and overwrite entries. Seeded
 * entries are real entries, so they are written, printed and compared like the others.
 */
#include "DirectoryFieldMapping.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

DirectoryFieldMapping::DirectoryFieldMapping() {
  for (const UserPropertyKey key : mappableKeys()) {
    m_attributeNameByKey.insert(static_cast<qint16>(key.toInt()), QString());
  }
}

const QList<UserPropertyKey> &DirectoryFieldMapping::mappableKeys() {
  static const QList<UserPropertyKey> keys = {
      UserPropertyKey::FirstName,
      UserPropertyKey::MiddleName,
      UserPropertyKey::LastName,
      UserPropertyKey::Title,
      UserPropertyKey::UserAvatar,
      UserPropertyKey::Nickname,
      UserPropertyKey::DateOfBirth,
      UserPropertyKey::JobTitle,
      UserPropertyKey::JobDepartment,
      UserPropertyKey::JobDescription,
      UserPropertyKey::PhoneNumbers,
      UserPropertyKey::EmailAddresses,
      UserPropertyKey::SocialProfileUrls,
      UserPropertyKey::PostalAddresses,
  };
  return keys;
}

const DirectoryFieldMapping &DirectoryFieldMapping::defaultMapping() {
  // The lambda runs once, on the first call. Title, DateOfBirth, JobDescription and
  // SocialProfileUrls are not set here, so they keep the empty name from the constructor.
  static const DirectoryFieldMapping mapping = [] {
    DirectoryFieldMapping m;
    m.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("givenName"));
    m.setAttributeName(UserPropertyKey::MiddleName, QStringLiteral("initials"));
    m.setAttributeName(UserPropertyKey::LastName, QStringLiteral("sn"));
    m.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("thumbnailPhoto"));
    m.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("displayName"));
    m.setAttributeName(UserPropertyKey::JobTitle, QStringLiteral("title"));
    m.setAttributeName(UserPropertyKey::JobDepartment, QStringLiteral("department"));
    m.setAttributeName(UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber"));
    m.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    m.setAttributeName(UserPropertyKey::PostalAddresses, QStringLiteral("streetAddress"));
    return m;
  }();
  return mapping;
}

QString DirectoryFieldMapping::attributeName(UserPropertyKey key) const {
  // value() returns an empty string for an unknown key without adding an entry, so a lookup cannot
  // change what is later written or compared.
  return m_attributeNameByKey.value(static_cast<qint16>(key.toInt()));
}

void DirectoryFieldMapping::setAttributeName(UserPropertyKey key, const QString &attributeName) {
  m_attributeNameByKey.insert(static_cast<qint16>(key.toInt()), attributeName);
}

DirectoryFieldMapping DirectoryFieldMapping::fromByteArray(const QByteArray &bytes) {
  DirectoryFieldMapping mapping;
  ArgReader reader(bytes);
  while (reader.hasNext()) {
    const UserPropertyKey key = UserPropertyKey::fromInt(reader.readInt16());
    const QString attributeName = reader.readString();
    // A key that occurs twice keeps the later name, and a mappable key missing from the bytes
    // keeps its empty one.
    mapping.setAttributeName(key, attributeName);
  }
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    // Pairs read before the error are already in the local mapping, so a fresh object is returned
    // to drop them instead of giving a half-read result.
    return DirectoryFieldMapping();
  }
  return mapping;
}

QByteArray DirectoryFieldMapping::toByteArray() const {
  ArgList args;
  // QMap iterates in ascending key order, so equal mappings give equal bytes whatever order their
  // entries were set in.
  for (auto it = m_attributeNameByKey.cbegin(); it != m_attributeNameByKey.cend(); ++it) {
    args.addInt16(it.key());
    args.addString(it.value());
  }
  return args.toByteArray();
}

QString DirectoryFieldMapping::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("DirectoryFieldMapping::toString")));
  for (auto it = m_attributeNameByKey.cbegin(); it != m_attributeNameByKey.cend(); ++it) {
    builder.add(UserPropertyKey(static_cast<UserPropertyKey::Value>(it.key())).name(), it.value());
  }
  return builder.toString();
}
