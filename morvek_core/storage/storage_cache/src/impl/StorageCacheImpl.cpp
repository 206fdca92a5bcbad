/*
 * Hands out DAOs that wrap those of the SQLite storage and keeps these wrappers in step with one
 * another and with the database. The constructor builds the wrappers, links them by callbacks and
 * loads the stored snapshot last. The destructor saves a new snapshot, cuts the rollback signal,
 * drops the wrappers and then deletes the storage. The snapshot goes from the text message cache
 * into an envelope with a version and a checksum, then into a local data item row, and comes back
 * by the reverse path. A snapshot that can't be read costs only time, as the caches then start
 * empty.
 */
#include "impl/StorageCacheImpl.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QStringList>

#include "ArgList.h"
#include "ArgReader.h"
#include "DataLayerException.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "impl/AttachmentCache.h"
#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/LocalDataItemCache.h"
#include "impl/RoomCache.h"
#include "impl/RoomPictureCache.h"
#include "impl/ServerPropertyCache.h"
#include "impl/TextMessageCache.h"
#include "impl/UserCache.h"
#include "impl/UserPictureCache.h"
#include "impl/UserToRoomRelationCache.h"

namespace storage_cache_impl {

namespace {

// Raise this when the layout of the envelope or of the payload changes, since the payload carries
// no version of its own at this level. A snapshot written under another number is then refused,
// and the caches fill from the database instead.
constexpr qint16 kSerializationVersion = 1;

QByteArray sha1Of(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

}  // namespace

// Members are built in declaration order, so when the text message cache receives `this`, the
// attachment, local data item and server property caches don't exist yet. Its constructor may keep
// the pointer but must not ask it for a DAO.
StorageCacheImpl::StorageCacheImpl(Storage *storage, QObject *parent)
    : StorageCache(parent),
      m_storage(storage),
      m_userCache(std::make_unique<UserCache>(storage->userDao())),
      m_userPictureCache(std::make_unique<UserPictureCache>(storage->userPictureDao())),
      m_roomCache(std::make_unique<RoomCache>(storage->roomDao())),
      m_roomPictureCache(std::make_unique<RoomPictureCache>(storage->roomPictureDao())),
      m_userToRoomRelationCache(
          std::make_unique<UserToRoomRelationCache>(storage->userToRoomRelationDao())),
      m_textMessageCache(std::make_unique<TextMessageCache>(storage->textMessageDao(), this)),
      m_attachmentCache(std::make_unique<AttachmentCache>(storage->attachmentDao())),
      m_attachmentUploadTaskCache(
          std::make_unique<AttachmentUploadTaskCache>(storage->attachmentUploadTaskDao())),
      m_attachmentDownloadTaskCache(
          std::make_unique<AttachmentDownloadTaskCache>(storage->attachmentDownloadTaskDao())),
      m_localDataItemCache(std::make_unique<LocalDataItemCache>(storage->localDataItemDao())),
      m_serverPropertyCache(std::make_unique<ServerPropertyCache>(storage->serverPropertyDao())) {
  // If a later step of this constructor throws, the destructor below doesn't run. The caches are
  // then destroyed as members, and after them the QObject base deletes the storage as its child.
  m_storage->setParent(this);
  // Memory must never hold what SQLite has just undone; the failure is thrown on afterwards.
  connect(m_storage, &Storage::transactionRolledBack, this, &StorageCacheImpl::clearCache);
  // Joining or leaving a room changes what the user has unread.
  m_userToRoomRelationCache->setMembershipChangedCallback(
      [this](qint64 userId) { m_textMessageCache->onUserToRoomRelationChanged(userId); });
  // The private-room look-up follows room types as well as memberships.
  m_userToRoomRelationCache->setRoomDao(m_roomCache.get());
  // The relation cache finds rooms through the room cache and is told here when one changes, so
  // that a look-up made under the old room type isn't kept.
  m_roomCache->setRoomChangedCallback(
      [this](qint64 roomId, const Room *oldRoom, const Room &newRoom) {
        m_userToRoomRelationCache->onRoomChanged(roomId, oldRoom, newRoom);
      });
  // Comes last because it reads through the local data item cache and fills the text message
  // cache, with the rollback connection already in place.
  loadFromLocalDataItem();
}

StorageCacheImpl::~StorageCacheImpl() {
  // An exception leaving a destructor would end the program. A failed save costs only the
  // snapshot, so the teardown goes on after logging it.
  try {
    saveCache();
  } catch (const DataLayerException &exception) {
    qCritical().noquote() << exception.toString();
  }
  // The caches go before the storage, whose last commit must not reach them.
  disconnect(m_storage, nullptr, this, nullptr);
  // From here on these pointers become null, so clearCache(), saveCache() and toString() must not
  // be called any more, and the DAO getters would return null.
  m_userCache.reset();
  m_userPictureCache.reset();
  m_roomCache.reset();
  m_roomPictureCache.reset();
  m_userToRoomRelationCache.reset();
  m_textMessageCache.reset();
  m_attachmentCache.reset();
  m_attachmentUploadTaskCache.reset();
  m_attachmentDownloadTaskCache.reset();
  m_localDataItemCache.reset();
  m_serverPropertyCache.reset();
  // Its destruction commits the turn's transaction, which holds the snapshot just written.
  delete m_storage;
}

UserDao *StorageCacheImpl::userDao() { return m_userCache.get(); }

UserPictureDao *StorageCacheImpl::userPictureDao() { return m_userPictureCache.get(); }

RoomDao *StorageCacheImpl::roomDao() { return m_roomCache.get(); }

RoomPictureDao *StorageCacheImpl::roomPictureDao() { return m_roomPictureCache.get(); }

UserToRoomRelationDao *StorageCacheImpl::userToRoomRelationDao() {
  return m_userToRoomRelationCache.get();
}

TextMessageDao *StorageCacheImpl::textMessageDao() { return m_textMessageCache.get(); }

AttachmentDao *StorageCacheImpl::attachmentDao() { return m_attachmentCache.get(); }

AttachmentUploadTaskDao *StorageCacheImpl::attachmentUploadTaskDao() {
  return m_attachmentUploadTaskCache.get();
}

AttachmentDownloadTaskDao *StorageCacheImpl::attachmentDownloadTaskDao() {
  return m_attachmentDownloadTaskCache.get();
}

LocalDataItemDao *StorageCacheImpl::localDataItemDao() { return m_localDataItemCache.get(); }

ServerPropertyDao *StorageCacheImpl::serverPropertyDao() { return m_serverPropertyCache.get(); }

UserSessionSnapshotDao *StorageCacheImpl::userSessionSnapshotDao() {
  return m_storage->userSessionSnapshotDao();
}

const QString &StorageCacheImpl::databaseFilePathName() const {
  return m_storage->databaseFilePathName();
}

// The picture and local data item caches keep nothing.
void StorageCacheImpl::clearCache() {
  // Only memory is emptied; a snapshot row in the database stays where it is. A new cache that
  // keeps anything has to be added here, or it would survive a rollback with values the database
  // no longer holds.
  m_userCache->clear();
  m_roomCache->clear();
  m_userToRoomRelationCache->clear();
  m_textMessageCache->clear();
  m_attachmentCache->clear();
  m_attachmentUploadTaskCache->clear();
  m_attachmentDownloadTaskCache->clear();
  m_serverPropertyCache->clear();
}

void StorageCacheImpl::saveCache() {
  LocalDataItemDao *localDataItems = localDataItemDao();
  // Drops the invalidation triggers, so taking the id below does not delete the new row.
  localDataItems->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  // Taken from the text message cache as it stands now; later changes in memory aren't in these
  // bytes.
  const QByteArray bytes = toByteArray();
  const qint64 localDataItemId = localDataItems->nextLocalDataItemId();
  localDataItems->insertOrReplaceLocalDataItem(
      LocalDataItem(localDataItemId, LocalDataItemDataType::StorageCache, bytes));
}

QString StorageCacheImpl::toString() const {
  const QStringList caches{m_userCache->toString(),
                           m_userPictureCache->toString(),
                           m_roomCache->toString(),
                           m_roomPictureCache->toString(),
                           m_userToRoomRelationCache->toString(),
                           m_textMessageCache->toString(),
                           m_attachmentCache->toString(),
                           m_attachmentUploadTaskCache->toString(),
                           m_attachmentDownloadTaskCache->toString(),
                           m_localDataItemCache->toString(),
                           m_serverPropertyCache->toString()};
  return QStringLiteral("StorageCacheImpl[") + caches.join(QStringLiteral(", ")) +
         QLatin1Char(']');
}

bool StorageCacheImpl::fromByteArray(const QByteArray &bytes) {
  // Emptying first means that every early return below leaves the caches empty, whatever they held
  // before.
  clearCache();
  ArgReader reader(bytes);
  const qint16 version = reader.readInt16();
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  // Checked before the rest is read, because another version may lay out its fields differently.
  // With a stored 2 and an expected 1, the payload isn't touched at all.
  if (version != kSerializationVersion) {
    qCritical() << "Wrong serialization version:" << version << ", " << kSerializationVersion
                << "expected";
    return false;
  }
  const QByteArray payload = reader.readByteArray();
  const QByteArray checksum = reader.readByteArray();
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  // Compared before parsing, so a payload damaged in storage is turned away here and not loaded as
  // plausible but wrong summaries.
  if (sha1Of(payload) != checksum) {
    qCritical() << "Checksum mismatch";
    return false;
  }
  // The text message cache loads its parts one after another, so a failure in the third leaves the
  // first two filled. The second clearCache() removes them.
  if (!textMessageCacheFromByteArray(payload)) {
    clearCache();
    return false;
  }
  return true;
}

// Must add the fields in the order in which fromByteArray() reads them. The SHA-1 covers the
// payload only, not the version.
QByteArray StorageCacheImpl::toByteArray() const {
  const QByteArray payload = textMessageCacheToByteArray();
  ArgList args;
  args.addInt16(kSerializationVersion);
  args.addByteArray(payload);
  args.addByteArray(sha1Of(payload));
  return args.toByteArray();
}

void StorageCacheImpl::loadFromLocalDataItem() {
  LocalDataItemDao *localDataItems = localDataItemDao();
  const QList<LocalDataItem> snapshots =
      localDataItems->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1);
  if (snapshots.isEmpty()) {
    return;
  }
  // Deleted before parsing, so a snapshot that turns out to be unreadable isn't tried again at the
  // next start.
  localDataItems->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  // A failure is only logged: the caches are empty by then and answer from the database, which is
  // slower but gives the same results.
  if (!fromByteArray(snapshots.constLast().data())) {
    qCritical() << "Can't deserialize StorageCacheImpl, app start may slow down";
  }
}

QByteArray StorageCacheImpl::textMessageCacheToByteArray() const {
  return m_textMessageCache->toByteArray();
}

bool StorageCacheImpl::textMessageCacheFromByteArray(const QByteArray &payload) {
  return m_textMessageCache->fromByteArray(payload);
}

}  // namespace storage_cache_impl
