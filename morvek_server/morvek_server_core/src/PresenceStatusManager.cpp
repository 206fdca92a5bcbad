/*
 * Works out a user's presence from the live sessions, the chosen status, idle state and intercom
 * rooms, and tells clients when the result changes. The signals of the session and connection
 * pools and setPresenceStatus all end in scheduleRefreshByUserId, which puts the work off to the
 * event loop. refreshFinalPresenceStatus then computes the status afresh and sends an event only
 * if it differs from the one kept in m_finalStatuses. presenceStatus answers from the same map, so
 * until a pending refresh has run it may still return the earlier value.
 */
#include "PresenceStatusManager.h"

#include <QDebug>
#include <QMap>
#include <QTimer>

#include "IntercomSummaryManager.h"
#include "MorvekServer.h"
#include "TcpConnection.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "presence_status/PresenceStatusChangedEvent.h"

using client_server_protocol::PresenceStatusChangedEvent;

PresenceStatusManager::PresenceStatusManager(MorvekServer *server)
    : QObject(server), m_server(server) {
  UserSessionPool *pool = server->userSessionPool();
  connect(pool, &UserSessionPool::userSessionCreated, this,
          &PresenceStatusManager::scheduleRefresh);
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &PresenceStatusManager::scheduleRefresh);
  connect(pool, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
          &PresenceStatusManager::scheduleRefresh);
  connect(pool, &UserSessionPool::userSessionIdleStateChanged, this,
          &PresenceStatusManager::scheduleRefresh);
  connect(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
          &PresenceStatusManager::scheduleRefresh);
  // A session that is neither idle nor web still counts as away while it has no connection, so
  // binding a connection can change the status too.
  connect(server->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
          &PresenceStatusManager::onUserSessionIdSet);
}

// The order of the tests is the order of precedence: no session, then a chosen status, then
// idleness, then audio rooms. A user who chose nothing and whose only desktop session is idle is
// Away even with an audio room open.
PresenceStatus PresenceStatusManager::finalPresenceStatus(qint64 userId) const {
  const QList<UserSession *> sessions = m_server->userSessionPool()->userSessionsByUserId(userId);
  if (sessions.isEmpty()) {
    return PresenceStatus::Offline;
  }
  // Choosing Available is the same as choosing nothing: both let the automatic statuses below
  // apply.
  const PresenceStatus chosen = m_chosenStatuses.value(userId, PresenceStatus::Available);
  if (chosen != PresenceStatus::Available) {
    return chosen;
  }
  if (isEveryNonWebUserSessionIsIdleOrNoConnections(sessions)) {
    return PresenceStatus::Away;
  }
  const UserIntercomSummary summary =
      m_server->intercomSummaryManager()->mergedUserIntercomSummary(userId);
  // Only the two audio lists count; a camera stream alone does not make the user busy.
  if (!summary.roomIdsToReceiveAudioFrom().isEmpty() ||
      !summary.roomIdsToStreamAudioTo().isEmpty()) {
    return PresenceStatus::BusyMeeting;
  }
  return PresenceStatus::Available;
}

PresenceStatus PresenceStatusManager::presenceStatus(qint64 userId) {
  const auto found = m_finalStatuses.constFind(userId);
  if (found != m_finalStatuses.cend()) {
    return found.value();
  }
  const PresenceStatus status = finalPresenceStatus(userId);
  m_finalStatuses.insert(userId, status.value());
  return status;
}

void PresenceStatusManager::setPresenceStatus(qint64 userId, PresenceStatus presenceStatus) {
  // The choice outlives the sessions: without one the user reads as Offline, and the choice
  // applies again once a session exists.
  m_chosenStatuses.insert(userId, presenceStatus.value());
  scheduleRefreshByUserId(userId);
}

// One web session makes the answer false, even if it is idle. An idle desktop session and an
// Android one without connections give true; adding a web session gives false.
bool PresenceStatusManager::isEveryNonWebUserSessionIsIdleOrNoConnections(
    const QList<UserSession *> &sessions) const {
  // An empty list would pass through the loop and come out as true; finalPresenceStatus has
  // answered Offline before that can happen.
  if (sessions.isEmpty()) {
    qCritical() << "Must never enter here";
    return false;
  }
  const TcpConnectionPool *connections = m_server->tcpConnectionPool();
  for (const UserSession *session : sessions) {
    if (session->clientType() == ClientType::Web) {
      return false;
    }
    if (session->idleState()) {
      continue;
    }
    if (!connections->connectionsByUserSessionId(session->userSessionId()).isEmpty()) {
      return false;
    }
  }
  return true;
}

void PresenceStatusManager::onUserSessionIdSet(TcpConnection *connection) {
  const QByteArray &userSessionId = connection->userSessionId();
  UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
  if (session == nullptr) {
    // The id is the client's bearer secret: only its hash may reach the log.
    qCritical() << "UserSession not found by userSessionId"
                << client_server_protocol::computeUserSessionIdHash(userSessionId).toHex();
    return;
  }
  scheduleRefreshByUserId(session->userId());
}

void PresenceStatusManager::scheduleRefresh(UserSession *session) {
  scheduleRefreshByUserId(session->userId());
}

void PresenceStatusManager::scheduleRefreshByUserId(qint64 userId) {
  // The delay lets the code that emitted the signal finish first, so a session about to be
  // destroyed is not judged halfway. The lambda holds the user id and not the session, which may
  // be gone by then. Several signals in a row queue several refreshes; those that find no
  // difference send nothing.
  QTimer::singleShot(0, this, [this, userId] { refreshFinalPresenceStatus(userId); });
}

void PresenceStatusManager::refreshFinalPresenceStatus(qint64 userId) {
  const PresenceStatus status = finalPresenceStatus(userId);
  // A user without an entry counts as Offline, so a first login is a change from Offline and is
  // announced.
  if (status.value() == m_finalStatuses.value(userId, PresenceStatus::Offline)) {
    return;
  }
  m_finalStatuses.insert(userId, status.value());
  QMap<qint64, PresenceStatus> statuses;
  statuses.insert(userId, status);
  tcpConnectionsOfUsersToNotifyAboutUser(m_server, userId)
      .sendToClients(PresenceStatusChangedEvent(statuses));
}
