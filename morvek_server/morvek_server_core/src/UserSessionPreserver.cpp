/*
 * Keeps stored snapshots in step with the live sessions by listening to the session pool. Creation
 * and changes of tokens, key or push options save one session, a timer saves all that qualify, and
 * the end of a session deletes its snapshot. The restore takes the stored snapshots, filters them
 * and creates sessions through the pool, so each restored session passes through the same creation
 * signal and is saved again.
 */
#include "UserSessionPreserver.h"

#include <QDebug>
#include <QList>
#include <QTimer>

#include "Engine.h"
#include "GreenTimer.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "UserSessionSnapshotEngine.h"
#include "UtcClock.h"

namespace {

// A mobile session without a device token is passed over at creation; it is first saved when the
// token arrives and its change signal calls the save again.
bool qualifiesForPreservation(const UserSession *session) {
  const ClientType clientType = session->clientType();
  return clientType == ClientType::Web ||
         (clientType.isMobile() && !session->clientDeviceToken().isEmpty());
}

// Stores the time of the latest client activity, not the time of saving, so that repeated saves do
// not prolong the life of an idle session across a restart.
UserSessionSnapshot snapshotOf(const UserSession *session) {
  return UserSessionSnapshot(
      session->userSessionId(), session->userId(),
      UserSessionSnapshotProperties(session->clientType(), session->clientDeviceToken(),
                                    session->voIpPushDeviceToken(),
                                    session->pushNotificationEncryptionKey(),
                                    session->isClientSignedByProductionCertificate(),
                                    session->userPushNotificationOptions()),
      session->userSessionExpirer()->lastActivityUtcInMillis());
}

}  // namespace

UserSessionPreserver::UserSessionPreserver(MorvekServer *server)
    : QObject(server), m_server(server), m_saveAllTimer(new GreenTimer(this)) {
  UserSessionPool *pool = server->userSessionPool();
  connect(pool, &UserSessionPool::userSessionCreated, this,
          &UserSessionPreserver::saveUserSessionSnapshot);
  connect(pool, &UserSessionPool::userSessionClientDeviceTokenChanged, this,
          &UserSessionPreserver::saveUserSessionSnapshot);
  connect(pool, &UserSessionPool::userSessionVoIpDeviceTokenChanged, this,
          &UserSessionPreserver::saveUserSessionSnapshot);
  connect(pool, &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged, this,
          &UserSessionPreserver::saveUserSessionSnapshot);
  connect(pool, &UserSessionPool::userPushNotificationOptionsChanged, this,
          &UserSessionPreserver::saveUserSessionSnapshot);
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &UserSessionPreserver::deleteUserSessionSnapshot);
  // None of the signals above reports client activity, so this timer is what brings the stored
  // activity times up to date. Between two saves they lag behind by up to one interval.
  connect(m_saveAllTimer, &GreenTimer::timeout, this,
          &UserSessionPreserver::saveAllUserSessionSnapshots);
  m_saveAllTimer->setInterval(kDefaultSaveAllIntervalMillis);
  m_saveAllTimer->start();
  QTimer::singleShot(0, this, &UserSessionPreserver::restoreUserSessionsFromSnapshots);
}

void UserSessionPreserver::setSaveAllIntervalMillis(qint64 intervalMillis) {
  m_saveAllTimer->setInterval(intervalMillis);
  m_saveAllTimer->start();
}

void UserSessionPreserver::saveUserSessionSnapshot(UserSession *session) {
  if (!qualifiesForPreservation(session)) {
    return;
  }
  m_server->engine()->userSessionSnapshotEngine()->saveUserSessionSnapshot(snapshotOf(session));
}

void UserSessionPreserver::saveAllUserSessionSnapshots() {
  QList<UserSessionSnapshot> snapshots;
  for (const UserSession *session : m_server->userSessionPool()->allUserSessions()) {
    if (qualifiesForPreservation(session)) {
      snapshots.append(snapshotOf(session));
    }
  }
  m_server->engine()->userSessionSnapshotEngine()->saveUserSessionSnapshots(snapshots);
}

// There is no check for qualification here: a mobile session that has lost its token no longer
// qualifies, but may have left a snapshot from before.
void UserSessionPreserver::deleteUserSessionSnapshot(UserSession *session) {
  m_server->engine()->userSessionSnapshotEngine()->deleteUserSessionSnapshotByUserSessionId(
      session->userSessionId());
}

bool UserSessionPreserver::isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot) const {
  const qint64 lifetime =
      userSessionLifetimeMillis(snapshot.properties().clientType(), m_server->args());
  // A value of -1 stands for a client type without expiry. It must be caught before the sum below,
  // where it would count as a lifetime of minus one millisecond.
  if (lifetime == -1) {
    qCritical() << "Timeout is not defined, consider the UserSessionSnapshot expired";
    return true;
  }
  // With the last access at 1000000 and a lifetime of 600000, the snapshot still holds at 1600000
  // and is expired from 1600001 on.
  return snapshot.lastAccessedByClientUtcMillis() + lifetime < currentUtcMillis();
}

void UserSessionPreserver::restoreUserSessionsFromSnapshots() {
  Engine *engine = m_server->engine();
  const QList<UserSessionSnapshot> snapshots =
      engine->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
  UserSessionPool *pool = m_server->userSessionPool();
  int restoredCount = 0;
  for (const UserSessionSnapshot &snapshot : snapshots) {
    if (isUserSessionSnapshotExpired(snapshot)) {
      continue;
    }
    // A session made before the first turn of the event loop is live already; a second one
    // with its id would take over the pool's index entries.
    if (pool->userSessionByUserSessionId(snapshot.userSessionId()) != nullptr) {
      continue;
    }
    // A suspended or removed user must not get a session back by a stored id.
    const User user = engine->userEngine()->userByUserId(snapshot.userId());
    // The null check comes first, as the user may have been deleted while the snapshot was stored.
    if (user.isNull() || user.status() != UserStatus::Active) {
      continue;
    }
    const UserSessionSnapshotProperties &properties = snapshot.properties();
    // The expirer of the new session counts its construction as activity, so a restored session
    // gets a full lifetime again, not the rest of the old one.
    UserSession *session = pool->createUserSession(
        snapshot.userId(), snapshot.userSessionId(), properties.clientType(),
        properties.clientDeviceToken(), properties.voipPushDeviceToken(),
        properties.pushNotificationEncryptionKey(),
        properties.isClientSignedByProductionCertificate());
    // createUserSession takes no push options, so the snapshot saved during creation does not have
    // these yet. The periodic save picks them up at the latest.
    session->setUserPushNotificationOptions(properties.userPushNotificationOptions());
    ++restoredCount;
  }
  if (restoredCount > 0) {
    qDebug() << restoredCount << "UserSession-s restored from UserSessionSnapshot-s.";
  }
}
