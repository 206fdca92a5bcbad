/*
 * Holds the client and push details of a preserved session in an implicitly shared record and
 * converts them to and from a keyed map. Items are found by number and not by position, so reading
 * tolerates missing keys and falls back per member. The push options are nested as a byte array
 * with their own format under one key. Default-constructed values share one static record, and
 * nothing here writes to a record after its construction.
 */
#include "UserSessionSnapshotProperties.h"

#include <QSharedData>

#include "ArgMap.h"

namespace {

// These numbers are part of the stored bytes: renumbering or reusing one makes bytes written
// earlier load into the wrong member. A new member needs a new number, plus a line in both
// fromByteArray and toByteArray.
enum UserSessionSnapshotPropertiesKey : qint16 {
  kClientTypeKey = 1,
  kClientDeviceTokenKey = 2,
  kVoipPushDeviceTokenKey = 3,
  kPushNotificationEncryptionKeyKey = 4,
  kIsClientSignedByProductionCertificateKey = 5,
  kUserPushNotificationOptionsKey = 6,
};

// No client type is stored under this number, so a snapshot without key 1 is reported and
// read as Unknown.
constexpr qint8 kMissingClientType = qint8(255);

}  // namespace

// The initial values match what fromByteArray falls back to for absent keys, so an empty map reads
// back as equal to a default-constructed object.
class UserSessionSnapshotPropertiesData : public QSharedData {
 public:
  ClientType m_clientType{ClientType::Unknown};
  QString m_clientDeviceToken;
  QString m_voipPushDeviceToken;
  QByteArray m_pushNotificationEncryptionKey;
  bool m_isClientSignedByProductionCertificate = false;
  UserPushNotificationOptions m_userPushNotificationOptions;
};

namespace {

const QSharedDataPointer<UserSessionSnapshotPropertiesData> &defaultData() {
  static const QSharedDataPointer<UserSessionSnapshotPropertiesData> data(
      new UserSessionSnapshotPropertiesData);
  return data;
}

}  // namespace

UserSessionSnapshotProperties::UserSessionSnapshotProperties() : d(defaultData()) {}

UserSessionSnapshotProperties::UserSessionSnapshotProperties(
    ClientType clientType, const QString &clientDeviceToken, const QString &voipPushDeviceToken,
    const QByteArray &pushNotificationEncryptionKey, bool isClientSignedByProductionCertificate,
    const UserPushNotificationOptions &userPushNotificationOptions)
    : d(new UserSessionSnapshotPropertiesData) {
  d->m_clientType = clientType;
  d->m_clientDeviceToken = clientDeviceToken;
  d->m_voipPushDeviceToken = voipPushDeviceToken;
  d->m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
  d->m_isClientSignedByProductionCertificate = isClientSignedByProductionCertificate;
  d->m_userPushNotificationOptions = userPushNotificationOptions;
}

// Defaulted where the data class is complete, as the shared pointer needs that to copy and delete
// the record.
UserSessionSnapshotProperties::UserSessionSnapshotProperties(
    const UserSessionSnapshotProperties &other) = default;
UserSessionSnapshotProperties::UserSessionSnapshotProperties(
    UserSessionSnapshotProperties &&other) noexcept = default;
UserSessionSnapshotProperties &UserSessionSnapshotProperties::operator=(
    const UserSessionSnapshotProperties &other) = default;
UserSessionSnapshotProperties &UserSessionSnapshotProperties::operator=(
    UserSessionSnapshotProperties &&other) noexcept = default;
UserSessionSnapshotProperties::~UserSessionSnapshotProperties() = default;

ClientType UserSessionSnapshotProperties::clientType() const { return d->m_clientType; }
const QString &UserSessionSnapshotProperties::clientDeviceToken() const {
  return d->m_clientDeviceToken;
}
const QString &UserSessionSnapshotProperties::voipPushDeviceToken() const {
  return d->m_voipPushDeviceToken;
}
const QByteArray &UserSessionSnapshotProperties::pushNotificationEncryptionKey() const {
  return d->m_pushNotificationEncryptionKey;
}
bool UserSessionSnapshotProperties::isClientSignedByProductionCertificate() const {
  return d->m_isClientSignedByProductionCertificate;
}
const UserPushNotificationOptions &UserSessionSnapshotProperties::userPushNotificationOptions()
    const {
  return d->m_userPushNotificationOptions;
}

UserSessionSnapshotProperties UserSessionSnapshotProperties::fromByteArray(
    const QByteArray &bytes) {
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return UserSessionSnapshotProperties();
  }
  // Arguments go by position and the two tokens have the same type, so a swap would compile
  // unnoticed. A missing client type arrives as -1, since qint8(255) wraps. Missing push options
  // arrive as empty bytes, which give the default options; unreadable ones also cost just that
  // member, not the other five.
  return UserSessionSnapshotProperties(
      ClientType::fromInt(map.valueInt8(kClientTypeKey, kMissingClientType)),
      map.valueString(kClientDeviceTokenKey, QString()),
      map.valueString(kVoipPushDeviceTokenKey, QString()),
      map.valueByteArray(kPushNotificationEncryptionKeyKey, QByteArray()),
      map.valueBool(kIsClientSignedByProductionCertificateKey, false),
      UserPushNotificationOptions::fromByteArray(
          map.valueByteArray(kUserPushNotificationOptionsKey, QByteArray())));
}

QByteArray UserSessionSnapshotProperties::toByteArray() const {
  ArgMap map;
  // Narrowed to eight bits, so client type numbers must lie between -128 and 127 to read back
  // unchanged; 200 would be stored as -56.
  map.insertInt8(kClientTypeKey, qint8(d->m_clientType.toInt()));
  map.insertString(kClientDeviceTokenKey, d->m_clientDeviceToken);
  map.insertString(kVoipPushDeviceTokenKey, d->m_voipPushDeviceToken);
  map.insertByteArray(kPushNotificationEncryptionKeyKey, d->m_pushNotificationEncryptionKey);
  map.insertBool(kIsClientSignedByProductionCertificateKey,
                 d->m_isClientSignedByProductionCertificate);
  map.insertByteArray(kUserPushNotificationOptionsKey,
                      d->m_userPushNotificationOptions.toByteArray());
  return map.toByteArray();
}

// Sharing a record settles equality at once. Otherwise all six members count, so a new member must
// be added here, or objects that differ only in it compare equal.
bool UserSessionSnapshotProperties::operator==(const UserSessionSnapshotProperties &other) const {
  return d == other.d ||
         (d->m_clientType == other.d->m_clientType &&
          d->m_clientDeviceToken == other.d->m_clientDeviceToken &&
          d->m_voipPushDeviceToken == other.d->m_voipPushDeviceToken &&
          d->m_pushNotificationEncryptionKey == other.d->m_pushNotificationEncryptionKey &&
          d->m_isClientSignedByProductionCertificate ==
              other.d->m_isClientSignedByProductionCertificate &&
          d->m_userPushNotificationOptions == other.d->m_userPushNotificationOptions);
}
