/*
 * Copies the caller's values into a target without checking them, and renders a target as text in
 * which tokens and the key appear only by size. An empty token or key is accepted here and simply
 * shows as length 0.
 */
#include "PushNotificationTarget.h"

PushNotificationTarget::PushNotificationTarget(const QByteArray &serverId, qint64 userId,
                                               ClientType clientType,
                                               const QString &clientDeviceToken,
                                               const QString &voIpDeviceToken,
                                               bool isClientSignedByProductionCertificate,
                                               const QByteArray &pushNotificationEncryptionKey)
    : m_serverId(serverId),
      m_userId(userId),
      m_clientType(clientType),
      m_clientDeviceToken(clientDeviceToken),
      m_voIpDeviceToken(voIpDeviceToken),
      m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate),
      m_pushNotificationEncryptionKey(pushNotificationEncryptionKey) {}

QString PushNotificationTarget::toString() const {
  // Each arg call fills the lowest-numbered marker still left, so the calls must keep the order of
  // the markers. Swapping the two token sizes, say 64 and 0, would still compile but print each
  // under the other's label.
  return QStringLiteral(
             "PushNotificationTarget[m_serverId=%1, m_userId=%2, m_clientType=%3, "
             "m_clientDeviceToken.length=%4, m_voIpDeviceToken.length=%5, "
             "m_isClientSignedByProductionCertificate=%6, "
             "m_pushNotificationEncryptionKey.length=%7]")
      .arg(QString::fromLatin1(m_serverId.toHex()))
      .arg(m_userId)
      .arg(m_clientType.name())
      .arg(m_clientDeviceToken.size())
      .arg(m_voIpDeviceToken.size())
      .arg(m_isClientSignedByProductionCertificate ? QStringLiteral("true")
                                                   : QStringLiteral("false"))
      .arg(m_pushNotificationEncryptionKey.size());
}
