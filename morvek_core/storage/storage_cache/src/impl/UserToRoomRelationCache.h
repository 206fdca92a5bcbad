#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "Room.h"
#include "UserToRoomRelationBundle.h"
#include "UserToRoomRelationDao.h"
#include "impl/PrivateRoomPairIndex.h"

class RoomDao;

namespace storage_cache_impl {

// Holds the whole USER_TO_ROOM_RELATION table once read, indexed by user and by room, plus a
// per-user memo of the users sharing a room with that user, emptied on every membership write,
// and, given the rooms, the private rooms of every pair of users, kept current.
class UserToRoomRelationCache : public UserToRoomRelationDao {
 public:
  // Told the user id of every membership write that reached the database.
  using MembershipChangedCallback = std::function<void(qint64 userId)>;

  // `userToRoomRelationDao` is the SQLite DAO; not owned.
  explicit UserToRoomRelationCache(UserToRoomRelationDao *userToRoomRelationDao);
  ~UserToRoomRelationCache() override;

  void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) override;
  void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(
      const QList<qint64> &roomIds) override;
  UserToRoomRelationSet selectAllUserToRoomRelations() override;
  UserToRoomRelation selectUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                               qint64 roomId) override;
  // As the DAO: always holds the user itself, also when it is in no room.
  FlatSet<qint64> selectUserIdsSharingRoomsWithUserId(qint64 userId) override;
  // From the pair index once rooms are given; the DAO's answer until then.
  FlatSet<qint64> selectPrivateRoomIdsByUserIds(qint64 userId, qint64 otherUserId) override;

  // The rooms (the room cache) whose types the pair index follows; every write of a room must
  // then be told through onRoomChanged. Not owned.
  void setRoomDao(RoomDao *roomDao);
  // After a room was written or deleted (`newRoom` null). `oldRoom` is null when the room cache
  // did not hold the rooms before the write, so it cannot tell what the room was.
  void onRoomChanged(qint64 roomId, const Room *oldRoom, const Room &newRoom);

  // Caches derived from a user's rooms hook in here: a user's unread counts, for one, are
  // wrong once the user joined or left a room.
  void setMembershipChangedCallback(MembershipChangedCallback callback);

  // Forgets the table and the memo; the next access reads the table again.
  void clear();
  QString toString() const;

 private:
  UserToRoomRelationBundle &bundle();
  void onMembershipChanged(qint64 userId);
  PrivateRoomPairIndex &privateRoomIndex();
  bool isIndexedRoom(qint64 roomId);
  // Tells the pair index of a membership written or deleted, when the room counts.
  void onMemberChanged(qint64 userId, qint64 roomId, bool isMember);

  UserToRoomRelationDao *m_userToRoomRelationDao;
  RoomDao *m_roomDao = nullptr;
  std::unique_ptr<UserToRoomRelationBundle> m_bundlePtr;
  std::unique_ptr<PrivateRoomPairIndex> m_privateRoomIndexPtr;
  QHash<qint64, FlatSet<qint64>> m_userIdsSharingRoomsCache;
  MembershipChangedCallback m_membershipChangedCallback;
};

}  // namespace storage_cache_impl
