/*
 * Creates, updates, deletes and looks up users, checking each change against the stored rows
 * before writing and announcing it by an event afterwards. Updating a user to DeletionInProgress
 * also starts a timer, which reads the user again when it fires and then runs the same deletion
 * that callers can request directly. That deletion clears the user's dependent data through the
 * other engines and DAOs before the user row itself goes. Look-ups read from storage on each call,
 * since no users are kept in memory here.
 */
#include "impl/UserEngineImpl.h"

#include <QDebug>
#include <QTimer>

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomEngine.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "UserCreatedEngineEvent.h"
#include "UserDao.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "UserUpdatedEngineEvent.h"

namespace engine_impl {

namespace {

constexpr int kDeferredDeletionIntervalMillis = 1000;

}  // namespace

UserEngineImpl::UserEngineImpl(StorageCache *storage, EngineImpl *engine)
    : UserEngine(engine),
      m_storage(storage),
      m_engine(engine),
      m_deferredDeletionIntervalMillis(kDeferredDeletionIntervalMillis) {}

UserEngineImpl::~UserEngineImpl() = default;

// Affects only deletions scheduled afterwards; a timer already running keeps the interval it was
// started with.
void UserEngineImpl::setDeferredDeletionIntervalMillis(int intervalMillis) {
  m_deferredDeletionIntervalMillis = intervalMillis;
}

UserDao *UserEngineImpl::dao() { return m_storage->userDao(); }

qint64 UserEngineImpl::nextUserId() { return dao()->nextUserId(); }

bool UserEngineImpl::isUserNameFree(const User &user) {
  // The table's UNIQUE column compares exactly, and so does this look-up.
  const User holder = dao()->selectUserByUserName(user.userName());
  // A holder with the same id is the user itself, so an update that leaves the name unchanged
  // passes. If user 5 holds the name, user 5 may save it again while user 8 is refused.
  if (!holder.isNull() && holder.userId() != user.userId()) {
    qCritical().noquote() << QStringLiteral("User name is already taken by userId=%1.")
                                 .arg(holder.userId());
    return false;
  }
  return true;
}

// The id must be set by the caller and be positive, as nextUserId() is not called here. A refused
// user is logged and leaves neither a row nor an event.
void UserEngineImpl::createUser(const User &user) {
  if (user.isNull() || user.userId() <= 0) {
    qCritical() << "Wrong user argument:" << user.toString();
    return;
  }
  // The write below would replace an existing row, so a taken id has to be caught first.
  if (!userByUserId(user.userId()).isNull()) {
    qCritical() << "User already exists with userId=" << user.userId();
    return;
  }
  if (!isUserNameFree(user)) {
    return;
  }
  dao()->insertOrReplaceUser(user);
  const UserCreatedEngineEvent event(user.userId());
  emit engineEvent(event);
}

void UserEngineImpl::updateUser(const User &user) {
  // Read before the write because the event carries the previous state next to the new one.
  const User storedUser = dao()->selectUserByUserId(user.userId());
  if (storedUser.isNull()) {
    qCritical() << userNotFoundText(user.userId());
    return;
  }
  if (!isUserNameFree(user)) {
    return;
  }
  dao()->insertOrReplaceUser(user);
  const UserUpdatedEngineEvent event(user, storedUser);
  emit engineEvent(event);
  // Comes after the write, since the timer's callback judges the user by the stored status.
  if (user.status() == UserStatus::DeletionInProgress) {
    scheduleDeletion(user);
  }
}

void UserEngineImpl::scheduleDeletion(const User &user) {
  // Bound to this object, so nothing runs once the engine is gone. A user who has left the
  // status by then (made Active or Suspended again) is kept; one already gone gets the
  // not-found line of the deletion.
  const qint64 userId = user.userId();
  // Only the id is captured; the status is read afresh when the timer fires, so changes made
  // during the wait count.
  QTimer::singleShot(m_deferredDeletionIntervalMillis, Qt::PreciseTimer, this, [this, userId]() {
    const User storedUser = dao()->selectUserByUserId(userId);
    if (!storedUser.isNull() && storedUser.status() != UserStatus::DeletionInProgress) {
      return;
    }
    static_cast<UserEngine *>(this)->deleteUserByUserId(userId);
  });
}

// Removes the user and what hangs on it, in an order that matters: whatever later steps or the
// final event need is read first, dependents go next, and the user row goes last. The room,
// relation and picture engines are used for their parts, so the events for removed relations and
// the picture come before the one for the user.
void UserEngineImpl::deleteUserByUserId(qint64 userId) {
  const User user = userByUserId(userId);
  if (user.isNull()) {
    qCritical() << userNotFoundText(userId);
    return;
  }
  qDebug() << "Starting to delete a user:" << user.toString();
  // Must precede the removal of the relations, from which the room mates are found; afterwards
  // only the admins would be left to notify.
  const FlatSet<qint64> usersToNotify = usersToNotifyAboutUser(userId);
  AttachmentDao *attachmentDao = m_storage->attachmentDao();
  // Collected while the attachment rows still exist. The ids select the upload and download tasks
  // to drop and travel in the final event.
  const FlatSet<qint64> attachmentIds = attachmentDao->selectAttachmentIdsByUserId(userId);
  m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(
      attachmentIds);
  m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(
      attachmentIds);
  attachmentDao->deleteAttachmentsByUserId(userId);
  m_storage->textMessageDao()->deleteTextMessagesByUserId(userId);

  RoomEngine *roomEngine = m_engine->roomEngine();
  // Private rooms are deleted as a whole, while in rooms of other types the user only loses the
  // relation, in the step after this loop.
  for (const qint64 roomId : roomEngine->roomIdsByUserIdAndRoomType(userId, RoomType::Private)) {
    roomEngine->deleteRoomByRoomId(roomId);
  }
  m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByUserId(userId);
  m_engine->userPictureEngine()->deleteUserPictureByUserId(userId);
  // The stored sessions refer to the user row, which could not go before them.
  m_storage->userSessionSnapshotDao()->deleteUserSessionSnapshotsByUserId(userId);
  dao()->deleteUserByUserId(userId);

  // The row is read back, and the deleted event is sent only if it is really gone. The earlier
  // removals are not undone when it is still there.
  if (!dao()->selectUserByUserId(userId).isNull()) {
    qCritical() << "Cannot delete user:" << user.toString();
    return;
  }
  qDebug() << "User deleted successfully:" << user.toString();
  const UserDeletedEngineEvent event(userId, attachmentIds, usersToNotify);
  emit engineEvent(event);
}

UserSet UserEngineImpl::allUsers() { return dao()->selectAllUsers(); }

User UserEngineImpl::userByUserId(qint64 userId) { return dao()->selectUserByUserId(userId); }

User UserEngineImpl::userByUserName(const QString &userName) {
  return dao()->selectUserByUserName(userName);
}

User UserEngineImpl::userByEmailAddress(const QString &emailAddress) {
  // Both sides are lower-cased, so the match ignores case. This scans all users and returns the
  // first match in set order, comparing only the first address of each.
  const QString wanted = emailAddress.toLower();
  for (const User &user : allUsers()) {
    if (user.properties().firstEmailAddress().toLower() == wanted) {
      return user;
    }
  }
  return User();
}

UserSet UserEngineImpl::usersByUserIds(const QList<qint64> &userIds) {
  return allUsers().usersByUserIds(userIds);
}

UserSet UserEngineImpl::usersByRoomId(qint64 roomId) {
  return allUsers().usersByUserIds(userIdsByRoomId(roomId).list());
}

FlatSet<qint64> UserEngineImpl::userIdsByRoomId(qint64 roomId) {
  return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

// Combines the admins with the users who share a room with this one. Being a set, it holds an
// admin who is also a room mate once.
FlatSet<qint64> UserEngineImpl::usersToNotifyAboutUser(qint64 userId) {
  FlatSet<qint64> userIds = dao()->selectUsersByAdminFlag(true).userIds();
  UserToRoomRelationDao *relationDao = m_storage->userToRoomRelationDao();
  // The SQLite form of the look-up names a user without rooms as its own room mate; such a
  // user tells only the admins.
  if (relationDao->selectUserToRoomRelationsByUserId(userId).isEmpty()) {
    return userIds;
  }
  for (const qint64 sharingUserId : relationDao->selectUserIdsSharingRoomsWithUserId(userId)) {
    userIds.insert(sharingUserId);
  }
  return userIds;
}

}  // namespace engine_impl
