#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include "ClientType.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// Owner and index of every live session. Main thread only.
class UserSessionPool : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionPool(MorvekServer *server);

  UserSession *createUserSession(qint64 userId, const QByteArray &userSessionId,
                                 ClientType clientType, const QString &clientDeviceToken,
                                 const QString &voIpDeviceToken,
                                 const QByteArray &pushNotificationEncryptionKey,
                                 bool isClientSignedByProductionCertificate);
  UserSession *userSessionByUserSessionId(const QByteArray &userSessionId) const;
  UserSession *userSessionByUserSessionIdHash(const QByteArray &userSessionIdHash) const;
  QList<UserSession *> userSessionsByUserId(qint64 userId) const;
  QList<UserSession *> userSessionsByUserIds(const QList<qint64> &userIds) const;
  QList<UserSession *> userSessionsOfRoomMembers(const QList<qint64> &roomIds) const;
  QList<UserSession *> userSessionsByClientType(ClientType clientType) const;
  QList<UserSession *> allUserSessions() const;
  qsizetype userSessionCount() const;

 signals:
  void userSessionCreated(UserSession *session);
  void userSessionIsAboutToBeDestroyed(UserSession *session);
  void userSessionIdleStateChanged(UserSession *session);
  void userSessionUserIntercomSummaryChanged(UserSession *session);
  void userSessionDiagnosticSettingsChanged(UserSession *session);
  void userSessionUdpCryptKeyChanged(UserSession *session);
  void userSessionClientDeviceTokenChanged(UserSession *session);
  void userSessionVoIpDeviceTokenChanged(UserSession *session);
  void userSessionPushNotificationEncryptionKeyChanged(UserSession *session);
  void userPushNotificationOptionsChanged(UserSession *session);
  void lastConnectionForUserSessionIsAboutToBeDestroyed(UserSession *session);
};
