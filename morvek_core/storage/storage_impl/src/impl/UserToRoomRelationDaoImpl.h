/*
 * Declares the UserToRoomRelationDao that keeps user and room pairs in a SQLite table.
 */
#pragma once

#include "UserToRoomRelationDao.h"

namespace storage_impl {

class DaoContext;

class UserToRoomRelationDaoImpl : public UserToRoomRelationDao {
 public:
  // Creates the table and its indexes when missing.
  explicit UserToRoomRelationDaoImpl(DaoContext *daoContext);

  void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) override;
  void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
  UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds) override;
  UserToRoomRelationSet selectAllUserToRoomRelations() override;
  UserToRoomRelation selectUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                               qint64 roomId) override;
  // The result includes the given user, even one who is in no room.
  FlatSet<qint64> selectUserIdsSharingRoomsWithUserId(qint64 userId) override;
  // Rooms both users are in, except those whose ROOM_TYPE is 1; empty when the two ids are equal.
  FlatSet<qint64> selectPrivateRoomIdsByUserIds(qint64 userId, qint64 otherUserId) override;

 private:
  // A raw pointer used by each method, so the context must outlive this object.
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
