#pragma once

#include <QString>
#include <memory>

#include "FatalExit.h"
#include "SQLiteDatabase.h"
#include "Storage.h"

namespace storage_impl {

// Defined in impl/EntityType.h, which stays private to the storage.
enum class EntityType : qint8;
class DaoContext;
class IdCounter;
class StatementProvider;
class AttachmentDaoImpl;
class AttachmentDownloadTaskDaoImpl;
class AttachmentUploadTaskDaoImpl;
class LocalDataItemDaoImpl;
class RoomDaoImpl;
class RoomPictureDaoImpl;
class ServerPropertyDaoImpl;
class TextMessageDaoImpl;
class UserDaoImpl;
class UserPictureDaoImpl;
class UserSessionSnapshotDaoImpl;
class UserToRoomRelationDaoImpl;

// The storage over one SQLite database file. All its work happens on the thread that built it,
// whose event loop commits each turn's writes (see TransactionAutomator); destroying it, or a
// fatalExit while it lives, commits what is still open.
class StorageImpl : public Storage {
  Q_OBJECT

 public:
  // Creates the file's directory and the file when missing, then every table and index.
  // Throws DataLayerException; nothing remains after a failure.
  explicit StorageImpl(const QString &databaseFilePathName, QObject *parent = nullptr);
  ~StorageImpl() override;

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
  UserSessionSnapshotDao *userSessionSnapshotDao() override;

  const QString &databaseFilePathName() const override;

  qint64 nextEntityId(EntityType entityType);

  // The open connection, for diagnostics and tests (hooks, raw reads); writing through it
  // bypasses the turn's transaction.
  SQLiteDatabase &sqliteDatabase() { return m_database; }

 private:
  QString m_databaseFilePathName;
  SQLiteDatabase m_database;
  std::unique_ptr<StatementProvider> m_statementProvider;
  std::unique_ptr<IdCounter> m_idCounter;
  std::unique_ptr<DaoContext> m_daoContext;
  std::unique_ptr<UserDaoImpl> m_userDao;
  std::unique_ptr<UserPictureDaoImpl> m_userPictureDao;
  std::unique_ptr<RoomDaoImpl> m_roomDao;
  std::unique_ptr<RoomPictureDaoImpl> m_roomPictureDao;
  std::unique_ptr<UserToRoomRelationDaoImpl> m_userToRoomRelationDao;
  std::unique_ptr<TextMessageDaoImpl> m_textMessageDao;
  std::unique_ptr<AttachmentDaoImpl> m_attachmentDao;
  std::unique_ptr<AttachmentUploadTaskDaoImpl> m_attachmentUploadTaskDao;
  std::unique_ptr<AttachmentDownloadTaskDaoImpl> m_attachmentDownloadTaskDao;
  std::unique_ptr<LocalDataItemDaoImpl> m_localDataItemDao;
  std::unique_ptr<ServerPropertyDaoImpl> m_serverPropertyDao;
  std::unique_ptr<UserSessionSnapshotDaoImpl> m_userSessionSnapshotDao;
  std::unique_ptr<FatalExitHookRegistration> m_fatalExitHook;
};

}  // namespace storage_impl
