#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

#include "ClientType.h"
#include "UserPushNotificationOptions.h"

class UserSessionSnapshotPropertiesData;

// What a preserved session needs besides its ids to be restored after a restart: the client
// program, its push tokens and key, and its push options. No null state.
class UserSessionSnapshotProperties {
 public:
  UserSessionSnapshotProperties();
  UserSessionSnapshotProperties(ClientType clientType, const QString &clientDeviceToken,
                                const QString &voipPushDeviceToken,
                                const QByteArray &pushNotificationEncryptionKey,
                                bool isClientSignedByProductionCertificate,
                                const UserPushNotificationOptions &userPushNotificationOptions);
  UserSessionSnapshotProperties(const UserSessionSnapshotProperties &other);
  UserSessionSnapshotProperties(UserSessionSnapshotProperties &&other) noexcept;
  UserSessionSnapshotProperties &operator=(const UserSessionSnapshotProperties &other);
  UserSessionSnapshotProperties &operator=(UserSessionSnapshotProperties &&other) noexcept;
  ~UserSessionSnapshotProperties();

  ClientType clientType() const;
  const QString &clientDeviceToken() const;
  const QString &voipPushDeviceToken() const;
  const QByteArray &pushNotificationEncryptionKey() const;
  // As the client declared it at login.
  bool isClientSignedByProductionCertificate() const;
  const UserPushNotificationOptions &userPushNotificationOptions() const;

  // Bytes that are no ArgMap give the defaults without a log line; a missing key gives that
  // member's default.
  static UserSessionSnapshotProperties fromByteArray(const QByteArray &bytes);
  // Always writes all six keys.
  QByteArray toByteArray() const;

  bool operator==(const UserSessionSnapshotProperties &other) const;

 private:
  QSharedDataPointer<UserSessionSnapshotPropertiesData> d;
};
