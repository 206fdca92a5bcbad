/*
 * Opens one SQLite database file and builds everything that works on it, in dependency order:
 * connection settings first, then the statement provider, the id counter, the context that joins
 * them, and one data-access object per table. The data-access objects all receive the same
 * context, so they share one connection and one statement provider. Callers reach them through the
 * getters, which hand out bare pointers. The destructor takes the parts down in an explicit order,
 * because several of them hold bare pointers to others.
 */
#include "StorageImpl.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "DataLayerException.h"
#include "impl/AttachmentDaoImpl.h"
#include "impl/AttachmentDownloadTaskDaoImpl.h"
#include "impl/AttachmentUploadTaskDaoImpl.h"
#include "impl/DaoContext.h"
#include "impl/IdCounter.h"
#include "impl/LocalDataItemDaoImpl.h"
#include "impl/RoomDaoImpl.h"
#include "impl/RoomPictureDaoImpl.h"
#include "impl/ServerPropertyDaoImpl.h"
#include "impl/StatementProvider.h"
#include "impl/TextMessageDaoImpl.h"
#include "impl/UserDaoImpl.h"
#include "impl/UserPictureDaoImpl.h"
#include "impl/UserSessionSnapshotDaoImpl.h"
#include "impl/UserToRoomRelationDaoImpl.h"

namespace storage_impl {

namespace {

// The caller passes __LINE__ because inside this function the macro would name the throw itself.
// The attribute lets the checks below end in a call without a return after it.
[[noreturn]] void raise(int line, const QString &message) {
  throw DataLayerException(QLatin1String("StorageImpl::StorageImpl:") + QString::number(line),
                           message);
}

// Runs before the database member opens the file, so an empty path creates nothing.
QString checkedDatabaseFilePathName(const QString &databaseFilePathName) {
  if (databaseFilePathName.isEmpty()) {
    raise(__LINE__, QStringLiteral("The databaseFilePathName is empty."));
  }
  // A relative name is resolved against the working directory: data/a.db under /srv gives
  // /srv/data. mkpath also succeeds when the directory is already there, so a second start passes.
  const QString directory = QFileInfo(databaseFilePathName).absolutePath();
  if (!QDir().mkpath(directory)) {
    raise(__LINE__, QLatin1String("Cannot create folder: ") + directory);
  }
  // Handed back as given, not as the absolute path, so databaseFilePathName() reports what the
  // caller passed.
  return databaseFilePathName;
}

}  // namespace

// Members are initialized in the order of their declaration, so m_databaseFilePathName must stay
// declared before m_database for the check to come first. If the body throws, the destructor does
// not run; the members built so far are destroyed in reverse order of declaration.
StorageImpl::StorageImpl(const QString &databaseFilePathName, QObject *parent)
    : Storage(parent),
      m_databaseFilePathName(checkedDatabaseFilePathName(databaseFilePathName)),
      m_database(m_databaseFilePathName) {
  // A setting of the connection, not of the file, so each open has to repeat it. SQLite ignores it
  // inside a transaction, hence its place before the statement provider exists.
  m_database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  // A commit appends to the log and syncs it once; the rollback journal synced the journal and
  // then the database. FULL keeps every committed turn through a crash or a power cut.
  m_database.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
  m_database.exec(QStringLiteral("PRAGMA synchronous = FULL"));
  m_statementProvider = std::make_unique<StatementProvider>(&m_database);
  // Signal to signal on one thread, so the storage's own signal is emitted synchronously, before
  // the automator goes on.
  connect(m_statementProvider->transactionAutomator(), &TransactionAutomator::transactionRolledBack,
          this, &Storage::transactionRolledBack);
  m_idCounter = std::make_unique<IdCounter>(&m_database, m_statementProvider.get());
  m_daoContext =
      std::make_unique<DaoContext>(&m_database, m_statementProvider.get(), m_idCounter.get());
  // The creation order fixes the order of the tables in sqlite_schema, which code walking the
  // schema relies on.
  m_userDao = std::make_unique<UserDaoImpl>(m_daoContext.get());
  m_userPictureDao = std::make_unique<UserPictureDaoImpl>(m_daoContext.get());
  m_roomDao = std::make_unique<RoomDaoImpl>(m_daoContext.get());
  m_roomPictureDao = std::make_unique<RoomPictureDaoImpl>(m_daoContext.get());
  m_userToRoomRelationDao = std::make_unique<UserToRoomRelationDaoImpl>(m_daoContext.get());
  m_textMessageDao = std::make_unique<TextMessageDaoImpl>(m_daoContext.get());
  m_attachmentDao = std::make_unique<AttachmentDaoImpl>(m_daoContext.get());
  m_attachmentUploadTaskDao = std::make_unique<AttachmentUploadTaskDaoImpl>(m_daoContext.get());
  m_attachmentDownloadTaskDao =
      std::make_unique<AttachmentDownloadTaskDaoImpl>(m_daoContext.get());
  m_localDataItemDao = std::make_unique<LocalDataItemDaoImpl>(m_daoContext.get());
  m_serverPropertyDao = std::make_unique<ServerPropertyDaoImpl>(m_daoContext.get());
  m_userSessionSnapshotDao = std::make_unique<UserSessionSnapshotDaoImpl>(m_daoContext.get());
  TransactionAutomator *automator = m_statementProvider->transactionAutomator();
  // Registered last, so a constructor that throws earlier leaves no hook behind. The lambda holds
  // a bare pointer to an object that lives no longer than the statement provider.
  m_fatalExitHook = std::make_unique<FatalExitHookRegistration>(
      [automator] { automator->commitBeforeFatalExit(); });
}

StorageImpl::~StorageImpl() {
  // First, so that no fatal exit can call into the automator once the provider is gone.
  m_fatalExitHook.reset();
  m_idCounter.reset();
  // The data-access objects outlive their context by a few lines, so their destructors must not
  // use it.
  m_daoContext.reset();
  m_userDao.reset();
  m_userPictureDao.reset();
  m_roomDao.reset();
  m_roomPictureDao.reset();
  m_userToRoomRelationDao.reset();
  m_textMessageDao.reset();
  m_attachmentDao.reset();
  m_attachmentUploadTaskDao.reset();
  m_attachmentDownloadTaskDao.reset();
  m_localDataItemDao.reset();
  m_serverPropertyDao.reset();
  m_userSessionSnapshotDao.reset();
  // Commits the open transaction and finalizes the statements, which the close needs.
  m_statementProvider.reset();
  // Everything back in the database file, which the close then leaves without a log beside it.
  try {
    m_database.exec(QStringLiteral("PRAGMA wal_checkpoint(3)"));
  } catch (const DataLayerException &exception) {
    // A destructor that lets an exception out ends the process, so the failure is only logged.
    // Turns already committed stay in the log, which SQLite reads at the next open.
    qCritical().noquote() << exception.toString();
  }
}

// This getter and those below convert an implementation to its interface, which needs the complete
// class. The header only declares these classes, so the bodies stay here.
UserDao *StorageImpl::userDao() { return m_userDao.get(); }

UserPictureDao *StorageImpl::userPictureDao() { return m_userPictureDao.get(); }

RoomDao *StorageImpl::roomDao() { return m_roomDao.get(); }

RoomPictureDao *StorageImpl::roomPictureDao() { return m_roomPictureDao.get(); }

UserToRoomRelationDao *StorageImpl::userToRoomRelationDao() {
  return m_userToRoomRelationDao.get();
}

TextMessageDao *StorageImpl::textMessageDao() { return m_textMessageDao.get(); }

AttachmentDao *StorageImpl::attachmentDao() { return m_attachmentDao.get(); }

AttachmentUploadTaskDao *StorageImpl::attachmentUploadTaskDao() {
  return m_attachmentUploadTaskDao.get();
}

AttachmentDownloadTaskDao *StorageImpl::attachmentDownloadTaskDao() {
  return m_attachmentDownloadTaskDao.get();
}

LocalDataItemDao *StorageImpl::localDataItemDao() { return m_localDataItemDao.get(); }

ServerPropertyDao *StorageImpl::serverPropertyDao() { return m_serverPropertyDao.get(); }

UserSessionSnapshotDao *StorageImpl::userSessionSnapshotDao() {
  return m_userSessionSnapshotDao.get();
}

const QString &StorageImpl::databaseFilePathName() const { return m_databaseFilePathName; }

// Draws from the same counter that the context was given, so ids taken here and through the
// data-access objects do not collide.
qint64 StorageImpl::nextEntityId(EntityType entityType) {
  return m_idCounter->nextEntityId(entityType);
}

}  // namespace storage_impl
