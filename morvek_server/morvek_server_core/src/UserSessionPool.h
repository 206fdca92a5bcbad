#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include "ClientType.h"
#include "TcpConnectionList.h"
#include "UserSessionInfo.h"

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

qint64 userSessionLifetimeMillis(ClientType clientType, const MorvekServer *server);

TcpConnection *tcpConnectionByUserSessionId(MorvekServer *server, const QByteArray &userSessionId);
TcpConnectionList tcpConnectionsByUserId(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds);
TcpConnectionList tcpConnectionsOfRoomMembers(MorvekServer *server, qint64 roomId);
TcpConnectionList tcpConnectionsOfUsersSharingRoomsWithUser(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsOfUsersToNotifyAboutUser(MorvekServer *server, qint64 userId);
TcpConnectionList tcpConnectionsOfAllUserSessions(MorvekServer *server);
TcpConnectionList tcpConnectionsByClientType(MorvekServer *server, ClientType clientType);

UserSessionInfo userSessionInfo(UserSession *session);
