#include "impl/UserToRoomRelationCache.h"

#include <utility>

#include "RoomDao.h"
#include "ToStringBuilder.h"

namespace storage_cache_impl {

namespace {

// What the private-room look-up must see: a private room, or a membership without its room.
bool isIndexed(const Room &room) { return room.isNull() || room.roomType() == RoomType::Private; }

}  // namespace

UserToRoomRelationCache::UserToRoomRelationCache(UserToRoomRelationDao *userToRoomRelationDao)
    : m_userToRoomRelationDao(userToRoomRelationDao) {}

UserToRoomRelationCache::~UserToRoomRelationCache() = default;

void UserToRoomRelationCache::insertOrReplaceUserToRoomRelation(
    const UserToRoomRelation &relation) {
  m_userToRoomRelationDao->insertOrReplaceUserToRoomRelation(relation);
  bundle().insert(relation);
  onMemberChanged(relation.userId(), relation.roomId(), true);
  onMembershipChanged(relation.userId());
}

void UserToRoomRelationCache::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                        qint64 roomId) {
  m_userToRoomRelationDao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
  bundle().remove(userId, roomId);
  onMemberChanged(userId, roomId, false);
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

FlatSet<qint64> UserToRoomRelationCache::selectPrivateRoomIdsByUserIds(qint64 userId,
                                                                       qint64 otherUserId) {
  if (m_roomDao == nullptr) {
    return m_userToRoomRelationDao->selectPrivateRoomIdsByUserIds(userId, otherUserId);
  }
  return privateRoomIndex().roomIds(userId, otherUserId);
}

void UserToRoomRelationCache::setRoomDao(RoomDao *roomDao) {
  m_roomDao = roomDao;
  m_privateRoomIndexPtr.reset();
}

void UserToRoomRelationCache::onRoomChanged(qint64 roomId, const Room *oldRoom,
                                            const Room &newRoom) {
  if (!m_privateRoomIndexPtr) {
    return;
  }
  if (oldRoom == nullptr) {
    m_privateRoomIndexPtr.reset();  // built again on its next use
    return;
  }
  const bool wasIndexed = isIndexed(*oldRoom);
  if (wasIndexed == isIndexed(newRoom)) {
    return;
  }
  const FlatSet<qint64> memberIds = bundle().relationsByRoomId(roomId).userIds();
  if (wasIndexed) {
    m_privateRoomIndexPtr->removeRoom(roomId, memberIds);
  } else {
    m_privateRoomIndexPtr->addRoom(roomId, memberIds);
  }
}

PrivateRoomPairIndex &UserToRoomRelationCache::privateRoomIndex() {
  if (!m_privateRoomIndexPtr) {
    auto index = std::make_unique<PrivateRoomPairIndex>();
    const QMap<qint64, FlatSet<qint64>> memberIdsByRoomId = bundle().all().userIdsByRoomId();
    for (auto it = memberIdsByRoomId.cbegin(); it != memberIdsByRoomId.cend(); ++it) {
      if (isIndexedRoom(it.key())) {
        index->addRoom(it.key(), it.value());
      }
    }
    m_privateRoomIndexPtr = std::move(index);
  }
  return *m_privateRoomIndexPtr;
}

bool UserToRoomRelationCache::isIndexedRoom(qint64 roomId) {
  return isIndexed(m_roomDao->selectRoomByRoomId(roomId));
}

void UserToRoomRelationCache::onMemberChanged(qint64 userId, qint64 roomId, bool isMember) {
  if (!m_privateRoomIndexPtr || !isIndexedRoom(roomId)) {
    return;
  }
  const FlatSet<qint64> memberIds = bundle().relationsByRoomId(roomId).userIds();
  if (isMember) {
    m_privateRoomIndexPtr->addMember(roomId, userId, memberIds);
  } else {
    m_privateRoomIndexPtr->removeMember(roomId, userId, memberIds);
  }
}

void UserToRoomRelationCache::setMembershipChangedCallback(MembershipChangedCallback callback) {
  m_membershipChangedCallback = std::move(callback);
}

void UserToRoomRelationCache::clear() {
  m_bundlePtr.reset();
  m_privateRoomIndexPtr.reset();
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
