#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "StorageCache.h"

namespace storage_cache_impl {

class AttachmentCache;
class AttachmentDownloadTaskCache;
class AttachmentUploadTaskCache;
class LocalDataItemCache;
class RoomCache;
class RoomPictureCache;
class ServerPropertyCache;
class TextMessageCache;
class UserCache;
class UserPictureCache;
class UserToRoomRelationCache;

// The storage the engine works on, over the SQLite storage, which it owns. Every write reaches
// the database first, memory after. Only the text message cache's derived indexes (unread
// summaries, discussion charts, summary checksums) are kept in the snapshot, which survives a
// restart as one LOCAL_DATA_ITEM row of data type StorageCache.
class StorageCacheImpl : public StorageCache {
  Q_OBJECT

 public:
  // Takes `storage` over as a Qt child, then reads, deletes and loads the stored snapshot.
  // Whenever `storage` reports a rolled-back transaction, every cache is cleared.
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
  // summary checksums).
  QByteArray textMessageCacheToByteArray() const;
  bool textMessageCacheFromByteArray(const QByteArray &payload);

  Storage *m_storage;
  std::unique_ptr<UserCache> m_userCache;
  std::unique_ptr<UserPictureCache> m_userPictureCache;
  std::unique_ptr<RoomCache> m_roomCache;
  std::unique_ptr<RoomPictureCache> m_roomPictureCache;
  std::unique_ptr<UserToRoomRelationCache> m_userToRoomRelationCache;
  std::unique_ptr<TextMessageCache> m_textMessageCache;
  std::unique_ptr<AttachmentCache> m_attachmentCache;
  std::unique_ptr<AttachmentUploadTaskCache> m_attachmentUploadTaskCache;
  std::unique_ptr<AttachmentDownloadTaskCache> m_attachmentDownloadTaskCache;
  std::unique_ptr<LocalDataItemCache> m_localDataItemCache;
  std::unique_ptr<ServerPropertyCache> m_serverPropertyCache;
};

}  // namespace storage_cache_impl
