/*
 * Brings one local user in line with one directory entry, given as a user name, an optional
 * password hash and the entry's attributes. sync() checks the name, then creates or updates the
 * account, then its picture, which is stored under the account's id and so has to come second.
 * Account and picture are compared with what is stored and written only on a difference, since the
 * same entries come back at each run. The search parameters are built here too, so the attributes
 * requested and those read later follow the same field mapping.
 */
#include "DirectoryServerUserSynchronizerUtil.h"

#include <QDate>
#include <QDebug>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserNameInputValidator.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "UtcClock.h"

namespace {

// Of several values only the first counts; an attribute without values gives a null string.
QString firstText(const LdapAttribute &attribute) {
  return attribute.values().isEmpty() ? QString() : QString::fromUtf8(attribute.values().first());
}

QStringList allTexts(const LdapAttribute &attribute) {
  QStringList texts;
  texts.reserve(attribute.values().size());
  for (const QByteArray &value : attribute.values()) {
    texts.append(QString::fromUtf8(value));
  }
  return texts;
}

// ISO 8601, else RFC 2822, else the date part of an LDAP generalized time.
QDate dateOfBirth(const LdapAttribute &attribute) {
  const QString text = firstText(attribute);
  QDate date = QDate::fromString(text, Qt::ISODate);
  if (!date.isValid()) {
    date = QDate::fromString(text, Qt::RFC2822Date);
  }
  if (!date.isValid()) {
    const QByteArray value = attribute.values().isEmpty() ? QByteArray() : attribute.values().first();
    // For example "19900215120000Z" fails both parsers above, and its first eight characters,
    // "19900215", give 15 February 1990.
    date = QDate::fromString(QString::fromUtf8(value.left(8)), QStringLiteral("yyyyMMdd"));
  }
  // Still invalid when no form matched; the caller stores it all the same, in place of the date
  // the user had.
  return date;
}

}  // namespace

DirectoryServerUserSynchronizerUtil::DirectoryServerUserSynchronizerUtil(
    Engine *engine, const QString &userName, const std::optional<QString> &passwordHash,
    const QList<LdapAttribute> &ldapAttributes)
    : m_engine(engine),
      m_userName(userName),
      m_passwordHash(passwordHash),
      m_ldapAttributes(ldapAttributes) {}

// False means that the name was refused and nothing was written. True does not mean that something
// changed: an entry equal to the stored user also gives true.
bool DirectoryServerUserSynchronizerUtil::sync() {
  if (!UserNameInputValidator().validate(m_userName).isValid()) {
    qWarning() << "Can't synchronize User from Directory Server due to unsupported Morvek user "
                  "name (validation failure), userName: "
               << m_userName;
    return false;
  }
  createOrUpdateUser();
  syncUserPicture();
  return true;
}

QStringList DirectoryServerUserSynchronizerUtil::ldapAttributeNames(Engine *engine) {
  const DirectoryServerOptions options = engine->serverPropertyEngine()->directoryServerOptions();
  // The login name's attribute is requested even when no property is mapped to it, because the
  // synchronizer takes the user name from it and skips entries without it.
  QStringList names = {options.attrNameForUserAuth()};
  for (const UserPropertyKey key : UserPropertyKey::allValues()) {
    const QString name = options.fieldMapping().attributeName(key);
    if (!name.isEmpty()) {
      names.append(name);
    }
  }
  return names;
}

LdapSearchParams DirectoryServerUserSynchronizerUtil::userSearchParams(
    Engine *engine, const LdapSearchFilterPointer &filter, qint32 timeLimitSeconds) {
  return LdapSearchParams(
      engine->serverPropertyEngine()->directoryServerOptions().baseDnForUserAuth(),
      LdapSearchParams::WholeSubtree, LdapSearchParams::DerefAlways, 0, timeLimitSeconds, false,
      filter, ldapAttributeNames(engine));
}

void DirectoryServerUserSynchronizerUtil::createOrUpdateUser() {
  UserEngine *users = m_engine->userEngine();
  const User user = users->userByUserName(m_userName);
  const qint64 now = currentUtcMillis();
  if (user.isNull()) {
    qInfo() << "Creating User from Directory Server, userName: " << m_userName;
    UserProperties properties = userPropertiesFromLdapAttributes();
    // The synchronizer suspends only users with this mark once they are missing from the
    // directory.
    properties.m_isUserFromDirectoryServer = true;
    // Both callers give a hash for a user that does not exist yet.
    users->createUser(User(users->nextUserId(), m_userName,
                           m_passwordHash.value_or(User::passwordHashNobodyKnows()),
                           UserStatus::Active, false, properties, now, now));
    return;
  }
  const UserProperties properties = userPropertiesFromLdapAttributes();
  // No hash means that the stored one stays. A hash that differs from the stored one forces an
  // update even when the properties are equal.
  const bool isPasswordUnchanged =
      !m_passwordHash.has_value() || *m_passwordHash == user.passwordHash();
  if (isPasswordUnchanged && properties == user.properties()) {
    return;
  }
  // Status and admin right are carried over, so an update from the directory neither reactivates a
  // suspended user nor changes who is an administrator.
  users->updateUser(User(user.userId(), user.userName(),
                         isPasswordUnchanged ? user.passwordHash() : *m_passwordHash,
                         user.status(), user.isAdmin(), properties, user.createdUtcMillis(), now));
}

// Starts from the user's present properties, or from default ones for a new user, and overwrites
// only the mapped fields. The result can therefore be compared with the stored properties as a
// whole.
UserProperties DirectoryServerUserSynchronizerUtil::userPropertiesFromLdapAttributes() const {
  const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
  const User user = m_engine->userEngine()->userByUserName(m_userName);
  UserProperties properties = user.isNull() ? UserProperties() : user.properties();
  for (const UserPropertyKey key : UserPropertyKey::allValues()) {
    const QString name = options.fieldMapping().attributeName(key);
    // An empty name means that the property is not mapped, so the local value is kept.
    if (name.isEmpty()) {
      continue;
    }
    // A mapped attribute that the entry lacks comes back without values and empties the field: a
    // stored title "Dr" is cleared when the entry no longer has the title's attribute.
    const LdapAttribute attribute = ldapAttribute(name);
    switch (key.value()) {
      case UserPropertyKey::Title: properties.m_title = firstText(attribute); break;
      case UserPropertyKey::FirstName: properties.m_firstName = firstText(attribute); break;
      case UserPropertyKey::MiddleName: properties.m_middleName = firstText(attribute); break;
      case UserPropertyKey::LastName: properties.m_lastName = firstText(attribute); break;
      case UserPropertyKey::Nickname: properties.m_nickname = firstText(attribute); break;
      case UserPropertyKey::DateOfBirth: properties.m_dateOfBirth = dateOfBirth(attribute); break;
      case UserPropertyKey::JobTitle: properties.m_jobTitle = firstText(attribute); break;
      case UserPropertyKey::JobDepartment:
        properties.m_jobDepartment = firstText(attribute);
        break;
      case UserPropertyKey::JobDescription:
        properties.m_jobDescription = firstText(attribute);
        break;
      case UserPropertyKey::PhoneNumbers: properties.m_phoneNumbers = allTexts(attribute); break;
      case UserPropertyKey::EmailAddresses:
        // Unlike the phone numbers and postal addresses, only the first value is taken.
        properties.setEmailAddress(firstText(attribute));
        break;
      case UserPropertyKey::SocialProfileUrls:
        properties.m_socialProfileUrls = allTexts(attribute);
        break;
      case UserPropertyKey::PostalAddresses:
        properties.m_postalAddresses = allTexts(attribute);
        break;
      default:
        // The picture is syncUserPicture's; the rest are not the directory's to set.
        break;
    }
  }
  return properties;
}

void DirectoryServerUserSynchronizerUtil::syncUserPicture() {
  const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
  const QString name = options.fieldMapping().attributeName(UserPropertyKey::UserAvatar);
  // Without a mapping for the picture, one set locally is left alone.
  if (name.isEmpty()) {
    return;
  }
  // Looked up afresh, since createOrUpdateUser may have created the user just before.
  const User user = m_engine->userEngine()->userByUserName(m_userName);
  const LdapAttribute attribute = ldapAttribute(name);
  const QByteArray imageData =
      attribute.values().isEmpty() ? QByteArray() : attribute.values().first();
  UserPictureEngine *pictures = m_engine->userPictureEngine();
  const UserPicture picture = pictures->userPictureByUserId(user.userId());
  if (imageData.isEmpty()) {
    // Deleting raises its event even when there is nothing to delete, and every run would
    // tell every client of every directory user without a picture.
    if (!picture.isNull()) {
      pictures->deleteUserPictureByUserId(user.userId());
    }
    return;
  }
  // Compares the raw bytes, so a picture already stored is not written again at each run.
  if (picture.imageData() != imageData) {
    const qint64 now = currentUtcMillis();
    pictures->createOrUpdateUserPicture(
        UserPicture(user.userId(), imageData, UserPictureProperties(), now, now));
  }
}

// Gives the first attribute of the type, or an empty one when there is none, so callers test for
// missing values and not for a missing attribute.
LdapAttribute DirectoryServerUserSynchronizerUtil::ldapAttribute(const QString &name) const {
  for (const LdapAttribute &attribute : m_ldapAttributes) {
    if (attribute.hasType(name)) {
      return attribute;
    }
  }
  return LdapAttribute();
}
