#include "impl/UserToRoomRelationCache.h"

#include <utility>

#include "ToStringBuilder.h"

namespace storage_cache_impl {

UserToRoomRelationCache::UserToRoomRelationCache(UserToRoomRelationDao *userToRoomRelationDao)
    : m_userToRoomRelationDao(userToRoomRelationDao) {}

UserToRoomRelationCache::~UserToRoomRelationCache() = default;

void UserToRoomRelationCache::insertOrReplaceUserToRoomRelation(
    const UserToRoomRelation &relation) {
  m_userToRoomRelationDao->insertOrReplaceUserToRoomRelation(relation);
  bundle().insert(relation);
  onMembershipChanged(relation.userId());
}

void UserToRoomRelationCache::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                        qint64 roomId) {
  m_userToRoomRelationDao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
  bundle().remove(userId, roomId);
  onMembershipChanged(userId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByUserId(qint64 userId) {
  return bundle().relationsByUserId(userId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomId(qint64 roomId) {
  return bundle().relationsByRoomId(roomId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomIds(
    const QList<qint64> &roomIds) {
  return bundle().relationsByRoomIds(roomIds);
}

UserToRoomRelationSet UserToRoomRelationCache::selectAllUserToRoomRelations() {
  return bundle().all();
}

UserToRoomRelation UserToRoomRelationCache::selectUserToRoomRelationByUserIdAndRoomId(
    qint64 userId, qint64 roomId) {
  return bundle().all().relationByUserIdAndRoomId(userId, roomId);
}

FlatSet<qint64> UserToRoomRelationCache::selectUserIdsSharingRoomsWithUserId(qint64 userId) {
  const auto it = m_userIdsSharingRoomsCache.constFind(userId);
  if (it != m_userIdsSharingRoomsCache.cend()) {
    return it.value();
  }
  // The members of each of the user's rooms, gathered and then sorted once; a user in no room
  // still shares its own company, as the DAO answers.
  UserToRoomRelationBundle &relations = bundle();
  QList<qint64> memberIds{userId};
  for (const UserToRoomRelation &own : relations.relationsByUserId(userId)) {
    for (const UserToRoomRelation &member : relations.relationsByRoomId(own.roomId())) {
      memberIds.append(member.userId());
    }
  }
  const FlatSet<qint64> userIds(memberIds);
  m_userIdsSharingRoomsCache.insert(userId, userIds);
  return userIds;
}

void UserToRoomRelationCache::setMembershipChangedCallback(MembershipChangedCallback callback) {
  m_membershipChangedCallback = std::move(callback);
}

void UserToRoomRelationCache::clear() {
  m_bundlePtr.reset();
  m_userIdsSharingRoomsCache.clear();
}

QString UserToRoomRelationCache::toString() const {
  ToStringBuilder builder(QStringLiteral("UserToRoomRelationCache"));
  if (m_bundlePtr) {
    builder.add(QStringLiteral("m_bundlePtr->toString()"), m_bundlePtr->toString());
  }
  return builder.toString();
}

UserToRoomRelationBundle &UserToRoomRelationCache::bundle() {
  if (!m_bundlePtr) {
    m_bundlePtr = std::make_unique<UserToRoomRelationBundle>(
        m_userToRoomRelationDao->selectAllUserToRoomRelations());
  }
  return *m_bundlePtr;
}

void UserToRoomRelationCache::onMembershipChanged(qint64 userId) {
  m_userIdsSharingRoomsCache.clear();
  if (m_membershipChangedCallback) {
    m_membershipChangedCallback(userId);
  }
}

}  // namespace storage_cache_impl
