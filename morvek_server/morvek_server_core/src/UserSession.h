#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"
#include "PushNotificationTarget.h"
#include "UserIntercomSummary.h"
#include "UserPushNotificationOptions.h"

class MorvekServer;
class UserSessionExpirer;

// One logged-in client program of one user. Main thread only.
class UserSession : public QObject {
  Q_OBJECT

 public:
  static QByteArray newUserSessionId();

  UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
              const QString &clientDeviceToken, const QString &voIpDeviceToken,
              const QByteArray &pushNotificationEncryptionKey,
              bool isClientSignedByProductionCertificate, MorvekServer *server, QObject *parent);
  ~UserSession() override;

  qint64 userId() const;
  const QByteArray &userSessionId() const;
  const QByteArray &userSessionIdHash() const;
  qint64 createdUtcInMillis() const;
  ClientType clientType() const;
  bool isClientSignedByProductionCertificate() const;
  UserSessionExpirer *userSessionExpirer() const;
  bool idleState() const;
  const UserIntercomSummary &userIntercomSummary() const;
  const QString &clientDeviceToken() const;
  const QString &voIpDeviceToken() const;
  const QByteArray &pushNotificationEncryptionKey() const;
  const UserPushNotificationOptions &userPushNotificationOptions() const;
  const QByteArray &udpCryptKey() const;

  void setIdleState(bool idleState);
  void setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary);
  void setClientDeviceToken(const QString &clientDeviceToken);
  void setVoIpDeviceToken(const QString &voIpDeviceToken);
  void setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey);
  void setUserPushNotificationOptions(const UserPushNotificationOptions &options);

  QString voIpPushDeviceToken() const;
  PushNotificationTarget pushNotificationTarget() const;

 signals:
  void isAboutToBeDestroyed(UserSession *session);
  void idleStateChanged();
  void userIntercomSummaryChanged();
  void udpCryptKeyChanged(UserSession *session);
  void clientDeviceTokenChanged(UserSession *session);
  void voIpDeviceTokenChanged(UserSession *session);
  void pushNotificationEncryptionKeyChanged(UserSession *session);
  void userPushNotificationOptionsChanged(UserSession *session);
};
