/*
 * Creates sessions, indexes them three ways and forwards their signals as its own. A session
 * enters the indexes before its creation is announced and leaves them after its end is announced,
 * so listeners can look it up in both cases. When a connection goes, the pool uses the connection
 * pool's count by session id to tell whether the session has lost its last one, announces that,
 * and then lets the session decide its own fate.
 */
#include "UserSessionPool.h"

#include <QSet>

#include "Engine.h"
#include "FlatSet.h"
#include "MorvekServer.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserSession.h"

UserSessionPool::UserSessionPool(MorvekServer *server) : QObject(server), m_server(server) {
  connect(server->tcpConnectionPool(), &TcpConnectionPool::connectionIsAboutToBeDestroyed, this,
          &UserSessionPool::onConnectionIsAboutToBeDestroyed);
}

UserSession *UserSessionPool::createUserSession(qint64 userId, const QByteArray &userSessionId,
                                                ClientType clientType,
                                                const QString &clientDeviceToken,
                                                const QString &voIpDeviceToken,
                                                const QByteArray &pushNotificationEncryptionKey,
                                                bool isClientSignedByProductionCertificate) {
  auto *session = new UserSession(userId, userSessionId, clientType, clientDeviceToken,
                                  voIpDeviceToken, pushNotificationEncryptionKey,
                                  isClientSignedByProductionCertificate, m_server, this);
  // The id and hash indexes hold one session per key, while the user index keeps a pair for each
  // session of a user.
  m_userSessionsById.insert(session->userSessionId(), session);
  m_userSessionsByIdHash.insert(session->userSessionIdHash(), session);
  m_userSessionsByUserId.insert(userId, session);
  connect(session, &UserSession::isAboutToBeDestroyed, this,
          &UserSessionPool::onUserSessionIsAboutToBeDestroyed);
  connect(session, &UserSession::idleStateChanged, this,
          &UserSessionPool::onUserSessionIdleStateChanged);
  connect(session, &UserSession::userIntercomSummaryChanged, this,
          &UserSessionPool::onUserSessionUserIntercomSummaryChanged);
  // From here on, signals are connected straight to signals, which works because these pass the
  // session along. The idle and intercom signals above go through slots that have to find the
  // session by sender().
  connect(session, &UserSession::userSessionDiagnosticSettingsChanged, this,
          &UserSessionPool::userSessionDiagnosticSettingsChanged);
  connect(session, &UserSession::udpCryptKeyChanged, this,
          &UserSessionPool::userSessionUdpCryptKeyChanged);
  connect(session, &UserSession::clientDeviceTokenChanged, this,
          &UserSessionPool::userSessionClientDeviceTokenChanged);
  connect(session, &UserSession::voIpDeviceTokenChanged, this,
          &UserSessionPool::userSessionVoIpDeviceTokenChanged);
  connect(session, &UserSession::pushNotificationEncryptionKeyChanged, this,
          &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged);
  connect(session, &UserSession::userPushNotificationOptionsChanged, this,
          &UserSessionPool::userPushNotificationOptionsChanged);
  // Emitted last, so that listeners find the session in all indexes and a change they make to it
  // is already relayed.
  emit userSessionCreated(session);
  return session;
}

UserSession *UserSessionPool::userSessionByUserSessionId(const QByteArray &userSessionId) const {
  return m_userSessionsById.value(userSessionId, nullptr);
}

UserSession *UserSessionPool::userSessionByUserSessionIdHash(
    const QByteArray &userSessionIdHash) const {
  return m_userSessionsByIdHash.value(userSessionIdHash, nullptr);
}

QList<UserSession *> UserSessionPool::userSessionsByUserId(qint64 userId) const {
  // QMultiHash::values lists the pairs of a key newest first.
  return m_userSessionsByUserId.values(userId);
}

QList<UserSession *> UserSessionPool::userSessionsByUserIds(const QList<qint64> &userIds) const {
  QList<UserSession *> sessions;
  for (const qint64 userId : userIds) {
    sessions.append(userSessionsByUserId(userId));
  }
  return sessions;
}

// A user who is in rooms 7 and 9 is reached twice; the set lets the sessions in at room 7 and
// skips them at room 9. The list beside it keeps the order, which a QSet does not.
QList<UserSession *> UserSessionPool::userSessionsOfRoomMembers(
    const QList<qint64> &roomIds) const {
  QList<UserSession *> sessions;
  QSet<UserSession *> seen;
  UserEngine *userEngine = m_server->engine()->userEngine();
  for (const qint64 roomId : roomIds) {
    for (const qint64 userId : userEngine->userIdsByRoomId(roomId)) {
      for (UserSession *session : userSessionsByUserId(userId)) {
        if (!seen.contains(session)) {
          seen.insert(session);
          sessions.append(session);
        }
      }
    }
  }
  return sessions;
}

// There is no index by client type, so this walks through all live sessions, in hash order.
QList<UserSession *> UserSessionPool::userSessionsByClientType(ClientType clientType) const {
  QList<UserSession *> sessions;
  for (UserSession *session : m_userSessionsById) {
    if (session->clientType() == clientType) {
      sessions.append(session);
    }
  }
  return sessions;
}

QList<UserSession *> UserSessionPool::allUserSessions() const {
  return m_userSessionsById.values();
}

void UserSessionPool::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  // Listeners run before the indexes are touched, so they can still look the session up by id,
  // hash or user.
  emit userSessionIsAboutToBeDestroyed(session);
  // A session registered later under the same id keeps its entries.
  if (m_userSessionsById.value(session->userSessionId()) == session) {
    m_userSessionsById.remove(session->userSessionId());
  }
  if (m_userSessionsByIdHash.value(session->userSessionIdHash()) == session) {
    m_userSessionsByIdHash.remove(session->userSessionIdHash());
  }
  // Removes this one pair; the user's other sessions stay listed.
  m_userSessionsByUserId.remove(session->userId(), session);
}

// The signal brings no argument, so the session comes from sender(). That is set only while a
// signal is being delivered, so this slot must not be called directly.
void UserSessionPool::onUserSessionIdleStateChanged() {
  emit userSessionIdleStateChanged(static_cast<UserSession *>(sender()));
}

void UserSessionPool::onUserSessionUserIntercomSummaryChanged() {
  emit userSessionUserIntercomSummaryChanged(static_cast<UserSession *>(sender()));
}

void UserSessionPool::endUserSessionWithConnection(UserSession *session,
                                                   TcpConnection *connectionOrNull) {
  // With the connection already gone there is no signal to wait for, so the check is made at once.
  if (connectionOrNull == nullptr) {
    endUserSessionIfWithoutConnection(session);
    return;
  }
  // The session is the context: a session that ends first takes the link with it.
  connect(connectionOrNull, &TcpConnection::isAboutToBeDestroyed, session,
          [this, session] { endUserSessionIfWithoutConnection(session); });
}

// Here the connection that goes was never bound to this session, so it does not count among the
// session's connections: an empty list means that nothing holds the session. Compare
// onConnectionIsAboutToBeDestroyed, where the count must be 1.
void UserSessionPool::endUserSessionIfWithoutConnection(UserSession *session) {
  if (!m_server->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId())
           .isEmpty()) {
    return;
  }
  emit lastConnectionForUserSessionIsAboutToBeDestroyed(session);
  session->onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();
}

void UserSessionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection) {
  const QByteArray &userSessionId = connection->userSessionId();
  // An empty id means that the connection has no session to look after.
  if (userSessionId.isEmpty()) {
    return;
  }
  // The connection being destroyed is still in the connection pool and counts itself. A count of 1
  // therefore means it is the last one, while 2 means that another connection still holds the
  // session.
  if (m_server->tcpConnectionPool()->connectionsByUserSessionId(userSessionId).size() != 1) {
    return;
  }
  UserSession *session = userSessionByUserSessionId(userSessionId);
  if (session == nullptr) {
    return;
  }
  emit lastConnectionForUserSessionIsAboutToBeDestroyed(session);
  // The session may end itself in this call, so it must not be used afterwards.
  session->onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();
}
