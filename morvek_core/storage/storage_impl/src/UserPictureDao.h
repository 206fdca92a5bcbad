#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "UserPicture.h"

// The table USER_PICTURE, one picture per user.
class UserPictureDao {
 public:
  virtual ~UserPictureDao() = default;

  virtual void insertOrReplaceUserPicture(const UserPicture &userPicture) = 0;
  virtual void deleteUserPictureByUserId(qint64 userId) = 0;
  // The null picture when there is none.
  virtual UserPicture selectUserPictureByUserId(qint64 userId) = 0;
  // SHA-1 over the (user id, last modified) pairs of the listed users' pictures in ascending
  // id order; ids without a picture add nothing, repeated ids count once.
  virtual QByteArray selectUserPictureLastModifiedByUserIds(const QList<qint64> &userIds) = 0;
  // -1 when the user has no picture.
  virtual qint64 selectUserPictureLastModifiedByUserId(qint64 userId) = 0;
  virtual qint64 countUserPictures() = 0;
};
