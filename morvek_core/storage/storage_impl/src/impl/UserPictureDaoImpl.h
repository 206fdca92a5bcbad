/*
 * Declares the UserPictureDao that leaves its SQL to a PictureTable keyed by user id.
 */
#pragma once

#include "UserPictureDao.h"
#include "impl/PictureTable.h"

namespace storage_impl {

class DaoContext;

class UserPictureDaoImpl : public UserPictureDao {
 public:
  // Creates the table when missing.
  explicit UserPictureDaoImpl(DaoContext *daoContext);

  void insertOrReplaceUserPicture(const UserPicture &userPicture) override;
  void deleteUserPictureByUserId(qint64 userId) override;
  UserPicture selectUserPictureByUserId(qint64 userId) override;
  QByteArray selectUserPictureLastModifiedByUserIds(const QList<qint64> &userIds) override;
  qint64 selectUserPictureLastModifiedByUserId(qint64 userId) override;
  qint64 countUserPictures() override;

 private:
  // Held by value and set up in the constructor, it is the only state here, so the DaoContext is
  // reached through it alone.
  PictureTable m_table;
};

}  // namespace storage_impl
