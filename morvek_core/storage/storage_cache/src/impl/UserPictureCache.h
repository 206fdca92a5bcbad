#pragma once

#include <QString>

#include "UserPictureDao.h"

namespace storage_cache_impl {

// Pictures are large and read rarely: every call goes to the database.
class UserPictureCache : public UserPictureDao {
 public:
  // `userPictureDao` is the SQLite DAO; not owned.
  explicit UserPictureCache(UserPictureDao *userPictureDao);
  ~UserPictureCache() override;

  void insertOrReplaceUserPicture(const UserPicture &userPicture) override;
  void deleteUserPictureByUserId(qint64 userId) override;
  UserPicture selectUserPictureByUserId(qint64 userId) override;
  QByteArray selectUserPictureLastModifiedByUserIds(const QList<qint64> &userIds) override;
  qint64 selectUserPictureLastModifiedByUserId(qint64 userId) override;
  qint64 countUserPictures() override;

  QString toString() const;

 private:
  UserPictureDao *m_userPictureDao;
};

}  // namespace storage_cache_impl
