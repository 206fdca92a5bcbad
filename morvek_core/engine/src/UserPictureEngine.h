#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include "UserPicture.h"
#include "UserPictureProperties.h"

// The sub-engine of user pictures, reached through Engine::userPictureEngine. One picture per
// user; a picture is refused for a user who is not stored.
class UserPictureEngine : public QObject {
 public:
  explicit UserPictureEngine(QObject *parent = nullptr);
  ~UserPictureEngine() override;

  // Stores the picture as given, its times included.
  virtual void createOrUpdateUserPicture(const UserPicture &userPicture) = 0;
  // Keeps the creation time of a stored picture; last modified now.
  virtual void createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                         const UserPictureProperties &properties) = 0;
  // Raises the deleted event whether or not a picture was stored.
  virtual void deleteUserPictureByUserId(qint64 userId) = 0;
  // The null picture when there is none.
  virtual UserPicture userPictureByUserId(qint64 userId) = 0;
  // The picture as a 64x64 JPEG, kept until the picture changes; empty when the user has no
  // picture that decodes, or is unknown.
  virtual QByteArray userPictureThumbnail(qint64 userId) = 0;
  // A digest over the listed users' pictures' last-modified times.
  virtual QByteArray userPictureLastModifiedByUserIds(const QList<qint64> &userIds) = 0;
  // -1 when the user has no picture.
  virtual qint64 userPictureLastModifiedByUserId(qint64 userId) = 0;
  virtual qint64 userPictureCount() = 0;
};
