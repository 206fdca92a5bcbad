#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"
#include "PingTimeSeries.h"
#include "PushNotificationTarget.h"
#include "UserIntercomSummary.h"
#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"

class GreenTimer;
class MorvekServer;
class RemoteControlAccessKeeper;
class SvcVideoQualityManager;
class UserSessionExpirer;

// One logged-in client program of one user: who the client is, the settings its requests
// change and the key of its UDP voice channel. Owned and indexed by the UserSessionPool, which
// alone creates sessions. The user session id is a bearer secret of the client: it is never
// logged. Main thread only.
class UserSession : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kUdpCryptKeyRenewalIntervalMillis = 3600000;

  // 32 bytes from a cryptographically secure source.
  static QByteArray newUserSessionId();

  // The first UDP key is made on the next turn of the event loop, once the creator has
  // registered the session and connected to its signals.
  UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
              const QString &clientDeviceToken, const QString &voIpDeviceToken,
              const QByteArray &pushNotificationEncryptionKey,
              bool isClientSignedByProductionCertificate, MorvekServer *server, QObject *parent);
  // Announces the end first, then closes every connection bound to the session.
  ~UserSession() override;

  qint64 userId() const { return m_userId; }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
  qint64 createdUtcInMillis() const { return m_createdUtcInMillis; }
  ClientType clientType() const { return m_clientType; }
  bool isClientSignedByProductionCertificate() const {
    return m_isClientSignedByProductionCertificate;
  }
  MorvekServer *server() const { return m_server; }
  UserSessionExpirer *userSessionExpirer() const { return m_userSessionExpirer; }
  SvcVideoQualityManager *svcVideoQualityManager() const { return m_svcVideoQualityManager; }
  RemoteControlAccessKeeper *remoteControlAccessKeeper() const {
    return m_remoteControlAccessKeeper;
  }
  const UserSessionDiagnosticSettings &userSessionDiagnosticSettings() const {
    return m_userSessionDiagnosticSettings;
  }
  bool idleState() const { return m_idleState; }
  const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
  // Written by the TCP ping handler.
  PingTimeSeries &pingTimes() { return m_pingTimes; }
  const QString &clientDeviceToken() const { return m_clientDeviceToken; }
  const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
  const QByteArray &pushNotificationEncryptionKey() const {
    return m_pushNotificationEncryptionKey;
  }
  const UserPushNotificationOptions &userPushNotificationOptions() const {
    return m_userPushNotificationOptions;
  }
  // Empty until the first renewal, then 32 bytes (empty again after a failed renewal).
  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
  // The single-shot timer of the next renewal; started by every renewal.
  GreenTimer *udpCryptKeyRenewalTimer() const { return m_udpCryptKeyRenewalTimer; }

  // Each emits its signal only when the value changes, except the push options, which always do.
  void setIdleState(bool idleState);
  void setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary);
  void setUserSessionDiagnosticSettings(
      const UserSessionDiagnosticSettings &userSessionDiagnosticSettings);
  void setClientDeviceToken(const QString &clientDeviceToken);
  void setVoIpDeviceToken(const QString &voIpDeviceToken);
  void setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey);
  void setUserPushNotificationOptions(
      const UserPushNotificationOptions &userPushNotificationOptions);

  // Where call pushes go: Android takes them on its ordinary token.
  QString voIpPushDeviceToken() const;
  PushNotificationTarget pushNotificationTarget() const;

  // Called by the pool. Clears the per-connection state; a mobile session that can still be
  // reached by push stays, any other session is deleted on the next turn of the event loop.
  void onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();

 signals:
  void isAboutToBeDestroyed(UserSession *session);
  void idleStateChanged();
  void userIntercomSummaryChanged();
  void userSessionDiagnosticSettingsChanged(UserSession *session);
  void udpCryptKeyChanged(UserSession *session);
  void clientDeviceTokenChanged(UserSession *session);
  void voIpDeviceTokenChanged(UserSession *session);
  void pushNotificationEncryptionKeyChanged(UserSession *session);
  void userPushNotificationOptionsChanged(UserSession *session);

 private:
  void renewUdpCryptKey();
  UserIntercomSummary emptyUserIntercomSummary() const;

  qint64 m_userId;
  QByteArray m_userSessionId;
  QByteArray m_userSessionIdHash;
  qint64 m_createdUtcInMillis;
  ClientType m_clientType;
  bool m_isClientSignedByProductionCertificate;
  MorvekServer *m_server;
  UserSessionExpirer *m_userSessionExpirer;
  SvcVideoQualityManager *m_svcVideoQualityManager;
  RemoteControlAccessKeeper *m_remoteControlAccessKeeper;
  UserSessionDiagnosticSettings m_userSessionDiagnosticSettings;
  bool m_idleState = false;
  UserIntercomSummary m_userIntercomSummary;
  PingTimeSeries m_pingTimes;
  QString m_clientDeviceToken;
  QString m_voIpDeviceToken;
  QByteArray m_pushNotificationEncryptionKey;
  UserPushNotificationOptions m_userPushNotificationOptions;
  QByteArray m_udpCryptKey;
  GreenTimer *m_udpCryptKeyRenewalTimer;
};
