#pragma once

#include <QObject>
#include <QString>

class UserDao;
class UserPictureDao;
class RoomDao;
class RoomPictureDao;
class UserToRoomRelationDao;
class TextMessageDao;
class AttachmentDao;
class AttachmentUploadTaskDao;
class AttachmentDownloadTaskDao;
class LocalDataItemDao;
class ServerPropertyDao;
class UserSessionSnapshotDao;

// The way to the server's database: one data-access object per table. The returned pointers
// are owned by the storage and stay valid for its lifetime.
class Storage : public QObject {
  Q_OBJECT

 public:
  explicit Storage(QObject *parent = nullptr);
  ~Storage() override;

  virtual UserDao *userDao() = 0;
  virtual UserPictureDao *userPictureDao() = 0;
  virtual RoomDao *roomDao() = 0;
  virtual RoomPictureDao *roomPictureDao() = 0;
  virtual UserToRoomRelationDao *userToRoomRelationDao() = 0;
  virtual TextMessageDao *textMessageDao() = 0;
  virtual AttachmentDao *attachmentDao() = 0;
  virtual AttachmentUploadTaskDao *attachmentUploadTaskDao() = 0;
  virtual AttachmentDownloadTaskDao *attachmentDownloadTaskDao() = 0;
  virtual LocalDataItemDao *localDataItemDao() = 0;
  virtual ServerPropertyDao *serverPropertyDao() = 0;
  virtual UserSessionSnapshotDao *userSessionSnapshotDao() = 0;

  virtual const QString &databaseFilePathName() const = 0;

  // Only a caching storage has anything to clear or save.
  virtual void clearCache();
  virtual void saveCache();

 signals:
  // The turn's open transaction was rolled back after a failed statement or COMMIT, so every
  // change of the turn so far is gone. Emitted before the failure is thrown on.
  void transactionRolledBack();
};
