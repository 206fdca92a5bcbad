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
  const QByteArray userSessionId = session->userSessionId();
  QTimer::singleShot(0, this, [this, userSessionId] {
    UserSession *created = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
    if (created == nullptr) {
      return;
    }
    tcpConnectionsByUserId(m_server, created->userId())
        .sendToClients(UserSessionCreatedEvent(userSessionInfo(created)));
  });
}

void UserSessionInfoWatcher::onUserSessionIdSet(TcpConnection *connection) {
  sendUserSessionInfoChanged(connection->userSessionId());
}

void UserSessionInfoWatcher::onLastConnectionForUserSessionIsAboutToBeDestroyed(
    UserSession *session) {
  sendUserSessionInfoChanged(session->userSessionId());
}

void UserSessionInfoWatcher::sendUserSessionInfoChanged(const QByteArray &userSessionId) {
  QTimer::singleShot(0, this, [this, userSessionId] {
    UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
    if (session == nullptr) {
      return;
    }
    tcpConnectionsByUserId(m_server, session->userId())
        .sendToClients(UserSessionInfoChangedEvent(userSessionInfo(session)));
  });
}

void UserSessionInfoWatcher::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  const qint64 userId = session->userId();
  const QByteArray userSessionIdHash = session->userSessionIdHash();
  QTimer::singleShot(0, this, [this, userId, userSessionIdHash] {
    tcpConnectionsByUserId(m_server, userId)
        .sendToClients(UserSessionDeletedEvent(userSessionIdHash));
  });
}
