/*
 * Holds, per room, the users whom the owner session lets control its shared screen, and sends them
 * an event whenever that changes. setRemoteControlEnabled, onScreenSharingFinished and the end of
 * the owner session change m_grants and announce the result through sendToUsers, where an empty
 * list means withdrawal. isRemoteControlAllowed reads the same map. Sessions created later get the
 * grants of their user repeated, since they missed the first announcement.
 */
#include "RemoteControlAccessKeeper.h"

#include <QTimer>
#include <algorithm>

#include "IdListUtil.h"
#include "MorvekServer.h"
#include "TcpConnectionList.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"

namespace {

// Users of the old list missing from the new one; both lists ascending.
QList<qint64> removedUserIds(const QList<qint64> &oldIds, const QList<qint64> &newIds) {
  // For example, old 3, 5, 9 and new 5, 12 give 3, 9. Unsorted input would give wrong results.
  QList<qint64> removed;
  std::set_difference(oldIds.cbegin(), oldIds.cend(), newIds.cbegin(), newIds.cend(),
                      std::back_inserter(removed));
  return removed;
}

}  // namespace

RemoteControlAccessKeeper::RemoteControlAccessKeeper(MorvekServer *server,
                                                     const QByteArray &ownerUserSessionId)
    : QObject(nullptr), m_server(server), m_ownerUserSessionId(ownerUserSessionId) {
  UserSessionPool *pool = server->userSessionPool();
  connect(pool, &UserSessionPool::userSessionCreated, this,
          &RemoteControlAccessKeeper::onUserSessionCreated);
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &RemoteControlAccessKeeper::onUserSessionIsAboutToBeDestroyed);
}

// With 3, 5, 9 stored and 12, 5, 5 sent by the client, the new list becomes 5, 12. Users 5 and 12
// are sent that list, and users 3 and 9 an empty one.
void RemoteControlAccessKeeper::setRemoteControlEnabled(qint64 roomId,
                                                        const QList<qint64> &enabledUserIds) {
  // Membership is searched by bisection and removals found by an ordered walk.
  QList<qint64> newIds = enabledUserIds;
  sortAndRemoveDuplicates(newIds);
  const auto stored = m_grants.constFind(roomId);
  if (newIds.isEmpty()) {
    if (stored != m_grants.cend()) {
      // Copied first, because the erase leaves the iterator invalid and the old users must still
      // be told.
      const QList<qint64> oldIds = *stored;
      m_grants.erase(stored);
      sendToUsers(roomId, {}, oldIds);
    }
    return;
  }
  if (stored == m_grants.cend()) {
    m_grants.insert(roomId, newIds);
    sendToUsers(roomId, newIds, newIds);
    return;
  }
  // Both lists are sorted, so the same users sent in another order or with repeats cause no event.
  if (*stored == newIds) {
    return;
  }
  // Has to come before the insert, which overwrites the list that the iterator points to.
  const QList<qint64> removed = removedUserIds(*stored, newIds);
  m_grants.insert(roomId, newIds);
  sendToUsers(roomId, newIds, newIds);
  sendToUsers(roomId, {}, removed);
}

void RemoteControlAccessKeeper::onScreenSharingFinished(qint64 roomId) {
  // For a room without grants take returns an empty list, and nothing is sent.
  const QList<qint64> oldIds = m_grants.take(roomId);
  if (!oldIds.isEmpty()) {
    sendToUsers(roomId, {}, oldIds);
  }
}

bool RemoteControlAccessKeeper::isRemoteControlAllowed(qint64 userId, qint64 roomId) const {
  const auto stored = m_grants.constFind(roomId);
  // The search relies on the ascending order that setRemoteControlEnabled establishes before it
  // stores a list.
  return stored != m_grants.cend() &&
         std::binary_search(stored->cbegin(), stored->cend(), userId);
}

void RemoteControlAccessKeeper::onUserSessionCreated(UserSession *session) {
  if (session->userSessionId() == m_ownerUserSessionId) {
    return;
  }
  // After the login that created the session has bound its connection.
  const QByteArray userSessionId = session->userSessionId();
  // Captures the id and not the pointer, as the session may be destroyed before the timer fires;
  // repeatGrantsToNewSession looks it up again.
  QTimer::singleShot(0, this, [this, userSessionId] { repeatGrantsToNewSession(userSessionId); });
}

void RemoteControlAccessKeeper::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  if (session->userSessionId() != m_ownerUserSessionId) {
    return;
  }
  // The map is emptied before the events go out, so isRemoteControlAllowed already refuses while
  // the withdrawals are being sent.
  const QMap<qint64, QList<qint64>> grants = std::exchange(m_grants, {});
  for (auto grant = grants.cbegin(); grant != grants.cend(); ++grant) {
    sendToUsers(grant.key(), {}, grant.value());
  }
}

void RemoteControlAccessKeeper::repeatGrantsToNewSession(const QByteArray &userSessionId) {
  // Tested when the timer fires, so grants withdrawn since the session was created are not
  // repeated.
  if (m_grants.isEmpty() || userSessionId == m_ownerUserSessionId) {
    return;
  }
  const UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
  if (session == nullptr) {
    return;
  }
  const qint64 userId = session->userId();
  for (auto grant = m_grants.cbegin(); grant != m_grants.cend(); ++grant) {
    if (std::binary_search(grant->cbegin(), grant->cend(), userId)) {
      // Goes out by user id, so the user's other connections receive it again; it carries the
      // room's whole list, not a difference.
      tcpConnectionsByUserId(m_server, userId)
          .sendToClients(client_server_protocol::RemoteControlEnabledEvent(
              allowerUserId(), grant.key(), grant.value()));
    }
  }
}

qint64 RemoteControlAccessKeeper::allowerUserId() const {
  const UserSession *owner =
      m_server->userSessionPool()->userSessionByUserSessionId(m_ownerUserSessionId);
  // -1 stands for an owner session that the pool does not find.
  return owner != nullptr ? owner->userId() : -1;
}

void RemoteControlAccessKeeper::sendToUsers(qint64 roomId, const QList<qint64> &enabledUserIds,
                                            const QList<qint64> &receiverUserIds) const {
  // Happens when a new list only adds users and so removes none.
  if (receiverUserIds.isEmpty()) {
    return;
  }
  tcpConnectionsByUserIds(m_server, receiverUserIds)
      .sendToClients(
          client_server_protocol::RemoteControlEnabledEvent(allowerUserId(), roomId, enabledUserIds));
}
