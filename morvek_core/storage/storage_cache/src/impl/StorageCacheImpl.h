#pragma once

#include <QByteArray>
#include <QString>

#include "StorageCache.h"

namespace storage_cache_impl {

// The storage the engine works on, over the SQLite storage, which it owns. Every write reaches
// the database first. The DAO members still pass every call straight through; only the text
// message cache's derived indexes will ever be kept in the snapshot, which survives a restart
// as one LOCAL_DATA_ITEM row of data type StorageCache.
class StorageCacheImpl : public StorageCache {
  Q_OBJECT

 public:
  // Takes `storage` over as a Qt child, then reads, deletes and loads the stored snapshot.
  // Throws DataLayerException; `storage` is deleted with the half-built cache then.
  StorageCacheImpl(Storage *storage, QObject *parent);
  // Saves the snapshot before the inner storage commits and closes; a DataLayerException
  // while saving is logged, never thrown.
  ~StorageCacheImpl() override;

  UserDao *userDao() override;
  UserPictureDao *userPictureDao() override;
  RoomDao *roomDao() override;
  RoomPictureDao *roomPictureDao() override;
  UserToRoomRelationDao *userToRoomRelationDao() override;
  TextMessageDao *textMessageDao() override;
  AttachmentDao *attachmentDao() override;
  AttachmentUploadTaskDao *attachmentUploadTaskDao() override;
  AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override;
  LocalDataItemDao *localDataItemDao() override;
  ServerPropertyDao *serverPropertyDao() override;
  // Session snapshots are never cached.
  UserSessionSnapshotDao *userSessionSnapshotDao() override;

  const QString &databaseFilePathName() const override;

  void clearCache() override;
  // Replaces the stored snapshot; from then on the first change to any other table deletes it.
  void saveCache() override;

  QString toString() const override;

  // The snapshot envelope: Int16 version 1, the payload, the payload's SHA-1. Each failure is
  // logged at Critical and leaves every cache empty.
  bool fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;
  // Consumes every stored snapshot row, so a snapshot is used at most once; loads the newest.
  void loadFromLocalDataItem();

 private:
  // The text message cache's snapshot: three parts (unread summaries, discussion charts,
  // summary checksums), all empty while nothing keeps them.
  QByteArray textMessageCacheToByteArray() const;
  bool textMessageCacheFromByteArray(const QByteArray &payload);

  Storage *m_storage;
  UserDao *m_userDao;
  UserPictureDao *m_userPictureDao;
  RoomDao *m_roomDao;
  RoomPictureDao *m_roomPictureDao;
  UserToRoomRelationDao *m_userToRoomRelationDao;
  TextMessageDao *m_textMessageDao;
  AttachmentDao *m_attachmentDao;
  AttachmentUploadTaskDao *m_attachmentUploadTaskDao;
  AttachmentDownloadTaskDao *m_attachmentDownloadTaskDao;
  LocalDataItemDao *m_localDataItemDao;
  ServerPropertyDao *m_serverPropertyDao;
};

}  // namespace storage_cache_impl
