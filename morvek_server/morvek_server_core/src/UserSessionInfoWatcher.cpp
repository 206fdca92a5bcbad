/*
 * Turns signals of the session pool and the connection pool into events for the connections of the
 * session's user. Creation, a connection being bound to a session and the loss of a session's last
 * connection go through one helper, which carries the session id over to the next turn and looks
 * the session up again. Deletion cannot do that, so it carries copied values instead.
 */
#include "UserSessionInfoWatcher.h"

#include <QTimer>

#include "MorvekServer.h"
#include "TcpConnection.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"

using namespace client_server_protocol;

// On the next turn, to the user's connections, when the session still exists then.
template <typename Event>
void UserSessionInfoWatcher::sendUserSessionInfoLater(const QByteArray &userSessionId) {
  // The id is captured, not the session pointer, because the session may be destroyed before the
  // timer fires. The lookup then gives null and nothing is sent.
  QTimer::singleShot(0, this, [this, userSessionId] {
    UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
    if (session == nullptr) {
      return;
    }
    tcpConnectionsByUserId(m_server, session->userId())
        .sendToClients(Event(userSessionInfo(session)));
  });
}

UserSessionInfoWatcher::UserSessionInfoWatcher(MorvekServer *server)
    : QObject(server), m_server(server) {
  UserSessionPool *pool = server->userSessionPool();
  connect(pool, &UserSessionPool::userSessionCreated, this,
          &UserSessionInfoWatcher::onUserSessionCreated);
  connect(server->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
          &UserSessionInfoWatcher::onUserSessionIdSet);
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &UserSessionInfoWatcher::onUserSessionIsAboutToBeDestroyed);
  connect(pool, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
          &UserSessionInfoWatcher::onLastConnectionForUserSessionIsAboutToBeDestroyed);
}

void UserSessionInfoWatcher::onUserSessionCreated(UserSession *session) {
  sendUserSessionInfoLater<UserSessionCreatedEvent>(session->userSessionId());
}

void UserSessionInfoWatcher::onUserSessionIdSet(TcpConnection *connection) {
  sendUserSessionInfoLater<UserSessionInfoChangedEvent>(connection->userSessionId());
}

// If the session ends along with its last connection, the helper no longer finds it, and the
// clients get just the deletion event.
void UserSessionInfoWatcher::onLastConnectionForUserSessionIsAboutToBeDestroyed(
    UserSession *session) {
  sendUserSessionInfoLater<UserSessionInfoChangedEvent>(session->userSessionId());
}

// The session is gone by the time the lambda runs, so the user id and the hash are copied out now.
void UserSessionInfoWatcher::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  const qint64 userId = session->userId();
  const QByteArray userSessionIdHash = session->userSessionIdHash();
  QTimer::singleShot(0, this, [this, userId, userSessionIdHash] {
    tcpConnectionsByUserId(m_server, userId)
        .sendToClients(UserSessionDeletedEvent(userSessionIdHash));
  });
}
