/*
 * Manages which users belong to which rooms, with at most one relation per pair of user and room.
 * Creating and updating check the stored state first, then write and emit an event. The deletions,
 * by pair, by user or by room, gather the people to notify before touching any row and then pass
 * through one shared helper. The remaining methods are look-ups that read storage on each call.
 */
#include "impl/UserToRoomRelationEngineImpl.h"

#include <QDebug>

#include "ItemLogLimit.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "UserDao.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

namespace engine_impl {

UserToRoomRelationEngineImpl::UserToRoomRelationEngineImpl(StorageCache *storage,
                                                           EngineImpl *engine)
    : UserToRoomRelationEngine(engine), m_storage(storage), m_engine(engine) {}

UserToRoomRelationEngineImpl::~UserToRoomRelationEngineImpl() = default;

UserToRoomRelationDao *UserToRoomRelationEngineImpl::dao() {
  return m_storage->userToRoomRelationDao();
}

// Refuses a pair that already exists, then an unknown user, then an unknown room; only the first
// failure is logged. A refused relation causes no write and no event.
void UserToRoomRelationEngineImpl::createUserToRoomRelation(const UserToRoomRelation &relation) {
  // The write further down replaces an existing row, so without this check a second create would
  // overwrite the relation's properties.
  if (!dao()
           ->selectUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId())
           .isNull()) {
    if (ItemLogLimit::admits()) {
      qCritical() << "UserToRoomRelation already exists";
    }
    return;
  }
  // Refused here rather than by the table's foreign keys, which would throw.
  if (m_storage->userDao()->selectUserByUserId(relation.userId()).isNull()) {
    if (ItemLogLimit::admits()) {
      qCritical() << userNotFoundText(relation.userId());
    }
    return;
  }
  if (m_storage->roomDao()->selectRoomByRoomId(relation.roomId()).isNull()) {
    if (ItemLogLimit::admits()) {
      qCritical() << roomNotFoundText(relation.roomId());
    }
    return;
  }
  dao()->insertOrReplaceUserToRoomRelation(relation);
  const UserToRoomRelationCreatedEngineEvent event(relation.userId(), relation.roomId());
  emit engineEvent(event);
}

void UserToRoomRelationEngineImpl::updateUserToRoomRelation(const UserToRoomRelation &relation) {
  // The same write would insert a missing row, so an update has to make sure the pair exists or it
  // would act as a create without the user and room checks.
  if (dao()
          ->selectUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId())
          .isNull()) {
    qCritical() << userToRoomRelationNotFoundText(relation.userId(), relation.roomId());
    return;
  }
  dao()->insertOrReplaceUserToRoomRelation(relation);
  const UserToRoomRelationUpdatedEngineEvent event(relation.userId(), relation.roomId());
  emit engineEvent(event);
}

// Deletes one row and announces it without looking whether it exists. Callers pass in the users to
// notify because the relations needed to find them may already be partly gone.
void UserToRoomRelationEngineImpl::deleteRelation(qint64 userId, qint64 roomId,
                                                  const FlatSet<qint64> &usersToNotify) {
  dao()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
  const UserToRoomRelationDeletedEngineEvent event(userId, roomId, usersToNotify);
  emit engineEvent(event);
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                             qint64 roomId) {
  // An absent relation is logged and ends the call, so no deleted event is sent for it.
  if (dao()->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
    qCritical() << userToRoomRelationNotFoundText(userId, roomId);
    return;
  }
  // Taken before the row goes, so the room's other members are told too.
  const FlatSet<qint64> usersToNotify = dao()->selectUserIdsSharingRoomsWithUserId(userId);
  deleteRelation(userId, roomId, usersToNotify);
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByUserId(qint64 userId) {
  // Taken once, before the loop, so that each event names the same people. If the user shares room
  // 1 with user 7 and room 2 with user 9, both events name 7 and 9; a look-up inside the loop
  // would miss 7 once room 1 was gone. Without relations the loop does not run and no event is
  // sent.
  const FlatSet<qint64> usersToNotify = dao()->selectUserIdsSharingRoomsWithUserId(userId);
  const UserToRoomRelationSet relations = dao()->selectUserToRoomRelationsByUserId(userId);
  for (const UserToRoomRelation &relation : relations) {
    deleteRelation(relation.userId(), relation.roomId(), usersToNotify);
  }
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByRoomId(qint64 roomId) {
  const UserToRoomRelationSet relations = dao()->selectUserToRoomRelationsByRoomId(roomId);
  // The full member list is fixed before the first row goes. For a room with users 4, 7 and 9,
  // three events are sent and each names all three, including those whose relation was removed
  // earlier in the loop.
  const FlatSet<qint64> members = relations.userIds();
  for (const UserToRoomRelation &relation : relations) {
    deleteRelation(relation.userId(), relation.roomId(), members);
  }
}

FlatSet<qint64> UserToRoomRelationEngineImpl::roomIdsByUserId(qint64 userId) {
  return dao()->selectUserToRoomRelationsByUserId(userId).roomIds();
}

FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByRoomId(qint64 roomId) {
  return dao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

// Passes on the storage look-up as it is. For a user without rooms its SQLite form can name that
// same user, so callers who care must check the relations first, as usersToNotifyAboutUser() does.
QList<qint64> UserToRoomRelationEngineImpl::userIdsSharingRoomsWithUserId(qint64 userId) {
  return dao()->selectUserIdsSharingRoomsWithUserId(userId).list();
}

UserToRoomRelation UserToRoomRelationEngineImpl::userToRoomRelationByUserIdAndRoomId(
    qint64 userId, qint64 roomId) {
  return dao()->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByRoomIds(
    const FlatSet<qint64> &roomIds) {
  return dao()->selectUserToRoomRelationsByRoomIds(roomIds.list());
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByUserId(qint64 userId) {
  return dao()->selectUserToRoomRelationsByUserId(userId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByRoomId(qint64 roomId) {
  return dao()->selectUserToRoomRelationsByRoomId(roomId);
}

// The moderator flag belongs to the relation, not to the user, so the same user can moderate one
// room and be a plain member of another. The result is empty when no relation of the room carries
// the flag.
FlatSet<qint64> UserToRoomRelationEngineImpl::moderatorUserIdsByRoomId(qint64 roomId) {
  FlatSet<qint64> moderators;
  for (const UserToRoomRelation &relation : dao()->selectUserToRoomRelationsByRoomId(roomId)) {
    if (relation.properties().isModerator()) {
      moderators.insert(relation.userId());
    }
  }
  return moderators;
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::allUserToRoomRelations() {
  return dao()->selectAllUserToRoomRelations();
}

}  // namespace engine_impl
