#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// Owner of every live session, found by id, id hash, user and room. Relays the signals of all
// sessions, so that listeners connect to one object, and notices the end of a session's last
// connection. Main thread only.
class UserSessionPool : public QObject {
  Q_OBJECT

 public:
  // The server is also the parent.
  explicit UserSessionPool(MorvekServer *server);

  // The session is a child of the pool. A live session with the same id or id hash loses its
  // index entry; ids are random 32-byte values, so that does not happen in practice.
  UserSession *createUserSession(qint64 userId, const QByteArray &userSessionId,
                                 ClientType clientType, const QString &clientDeviceToken,
                                 const QString &voIpDeviceToken,
                                 const QByteArray &pushNotificationEncryptionKey,
                                 bool isClientSignedByProductionCertificate);

  // Null when there is none.
  UserSession *userSessionByUserSessionId(const QByteArray &userSessionId) const;
  UserSession *userSessionByUserSessionIdHash(const QByteArray &userSessionIdHash) const;
  // Most recently created first.
  QList<UserSession *> userSessionsByUserId(qint64 userId) const;
  // The sessions of each id in turn; an id given twice lists its sessions twice.
  QList<UserSession *> userSessionsByUserIds(const QList<qint64> &userIds) const;
  // The sessions of the members of each room in turn, each session once.
  QList<UserSession *> userSessionsOfRoomMembers(const QList<qint64> &roomIds) const;
  QList<UserSession *> userSessionsByClientType(ClientType clientType) const;
  // In no defined order.
  QList<UserSession *> allUserSessions() const;
  qsizetype userSessionCount() const { return m_userSessionsById.size(); }

  // For a session that a login made but could not bind to its connection (bound to another
  // session already, or gone: null): once the connection is gone, the session follows the rule
  // of a session whose last connection ends, unless a connection of its own holds it by then.
  void endUserSessionWithConnection(UserSession *session, TcpConnection *connectionOrNull);

 signals:
  void userSessionCreated(UserSession *session);
  // The session is still in every index.
  void userSessionIsAboutToBeDestroyed(UserSession *session);
  void userSessionIdleStateChanged(UserSession *session);
  void userSessionUserIntercomSummaryChanged(UserSession *session);
  void userSessionDiagnosticSettingsChanged(UserSession *session);
  void userSessionUdpCryptKeyChanged(UserSession *session);
  void userSessionClientDeviceTokenChanged(UserSession *session);
  void userSessionVoIpDeviceTokenChanged(UserSession *session);
  void userSessionPushNotificationEncryptionKeyChanged(UserSession *session);
  void userPushNotificationOptionsChanged(UserSession *session);
  // Emitted before the session decides whether it stays.
  void lastConnectionForUserSessionIsAboutToBeDestroyed(UserSession *session);

 private slots:
  void onUserSessionIsAboutToBeDestroyed(UserSession *session);
  void onUserSessionIdleStateChanged();
  void onUserSessionUserIntercomSummaryChanged();
  void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

 private:
  void endUserSessionIfWithoutConnection(UserSession *session);
  MorvekServer *m_server;
  QHash<QByteArray, UserSession *> m_userSessionsById;
  QHash<QByteArray, UserSession *> m_userSessionsByIdHash;
  QMultiHash<qint64, UserSession *> m_userSessionsByUserId;
};
