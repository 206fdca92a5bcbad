/*
 * A plain value with no setters: it is filled by the constructor, then read through getters or
 * replaced as a whole by assignment. The tokens say where a push goes, the certificate flag which
 * service endpoint takes it, and the key whether encrypted content can be added.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"

// The device of one mobile session that a push is addressed to, as its session knows it.
class PushNotificationTarget {
 public:
  PushNotificationTarget() = default;
  PushNotificationTarget(const QByteArray &serverId, qint64 userId, ClientType clientType,
                         const QString &clientDeviceToken, const QString &voIpDeviceToken,
                         bool isClientSignedByProductionCertificate,
                         const QByteArray &pushNotificationEncryptionKey);

  const QByteArray &serverId() const { return m_serverId; }
  qint64 userId() const { return m_userId; }
  ClientType clientType() const { return m_clientType; }
  const QString &clientDeviceToken() const { return m_clientDeviceToken; }
  const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
  bool isClientSignedByProductionCertificate() const {
    return m_isClientSignedByProductionCertificate;
  }
  const QByteArray &pushNotificationEncryptionKey() const { return m_pushNotificationEncryptionKey; }

  // Compares every member, so a changed token or key alone makes two targets differ, and a member
  // added later is included automatically.
  friend bool operator==(const PushNotificationTarget &a,
                         const PushNotificationTarget &b) = default;

  // Tokens and the key only as their lengths.
  QString toString() const;

 private:
  QByteArray m_serverId;
  qint64 m_userId = 0;
  ClientType m_clientType;
  QString m_clientDeviceToken;
  QString m_voIpDeviceToken;
  bool m_isClientSignedByProductionCertificate = false;
  // Empty means that the device has no key.
  QByteArray m_pushNotificationEncryptionKey;
};
