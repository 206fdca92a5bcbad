/*
 * Keeps user session snapshots in storage so that they can be written out and later taken back.
 * Taking them empties the store, and saving a list replaces whatever was there. Snapshots of users
 * who no longer exist are dropped silently on saving.
 */
#include "impl/UserSessionSnapshotEngineImpl.h"

#include "EngineImpl.h"
#include "StorageCache.h"
#include "UserDao.h"
#include "UserSessionSnapshotDao.h"
#include "UserSet.h"

namespace engine_impl {

UserSessionSnapshotEngineImpl::UserSessionSnapshotEngineImpl(StorageCache *storage,
                                                             EngineImpl *engine)
    : UserSessionSnapshotEngine(engine), m_storage(storage), m_engine(engine) {}

UserSessionSnapshotEngineImpl::~UserSessionSnapshotEngineImpl() = default;

// Reads before deleting, so the returned list is the only copy left. A second call with no save in
// between returns an empty list.
QList<UserSessionSnapshot> UserSessionSnapshotEngineImpl::takeAllUserSessionSnapshots() {
  UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
  const QList<UserSessionSnapshot> snapshots = dao->selectAllUserSessionSnapshots();
  dao->deleteAllUserSessionSnapshots();
  return snapshots;
}

void UserSessionSnapshotEngineImpl::saveUserSessionSnapshots(
    const QList<UserSessionSnapshot> &snapshots) {
  UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
  dao->deleteAllUserSessionSnapshots();
  // Nothing changes the users while this runs, so one read serves every snapshot.
  const UserSet users = m_storage->userDao()->selectAllUsers();
  for (const UserSessionSnapshot &snapshot : snapshots) {
    // A snapshot row refers to a user row, so one without its user is left out.
    if (!users.userByUserId(snapshot.userId()).isNull()) {
      dao->insertUserSessionSnapshot(snapshot);
    }
  }
}

void UserSessionSnapshotEngineImpl::saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) {
  UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
  // The old row goes before the user check, so a snapshot with an unknown user still clears the
  // one stored under the same session id.
  dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
  if (!m_storage->userDao()->selectUserByUserId(snapshot.userId()).isNull()) {
    dao->insertUserSessionSnapshot(snapshot);
  }
}

void UserSessionSnapshotEngineImpl::deleteUserSessionSnapshotByUserSessionId(
    const QByteArray &userSessionId) {
  m_storage->userSessionSnapshotDao()->deleteUserSessionSnapshotByUserSessionId(userSessionId);
}

}  // namespace engine_impl
