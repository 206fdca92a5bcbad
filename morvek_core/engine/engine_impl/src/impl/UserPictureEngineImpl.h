/*
 * Declares the picture engine, which pairs stored pictures with an in-memory table of thumbnails.
 * Methods that change a picture must clear that user's table entry, because the thumbnail look-up
 * trusts an entry without comparing it to storage.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

#include "EngineEvent.h"
#include "UserPictureEngine.h"

class StorageCache;
class UserPictureDao;

namespace engine_impl {

class EngineImpl;

class UserPictureEngineImpl : public UserPictureEngine {
  Q_OBJECT

 public:
  UserPictureEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~UserPictureEngineImpl() override;

  void createOrUpdateUserPicture(const UserPicture &userPicture) override;
  // Takes the bare image data and works out both timestamps itself, whereas the overload above
  // stores the record as given.
  void createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                 const UserPictureProperties &properties) override;
  void deleteUserPictureByUserId(qint64 userId) override;
  UserPicture userPictureByUserId(qint64 userId) override;
  QByteArray userPictureThumbnail(qint64 userId) override;
  QByteArray userPictureLastModifiedByUserIds(const QList<qint64> &userIds) override;
  qint64 userPictureLastModifiedByUserId(qint64 userId) override;
  qint64 userPictureCount() override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  UserPictureDao *dao();

  // Both pointers are borrowed: the defaulted destructor frees neither.
  StorageCache *m_storage;
  EngineImpl *m_engine;
  // User id -> thumbnail bytes, empty for a picture that does not decode. An entry lives until
  // that user's picture changes or goes.
  QHash<qint64, QByteArray> m_userPictureThumbnails;
};

}  // namespace engine_impl
