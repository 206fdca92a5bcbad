#include "impl/StorageCacheImpl.h"

#include <QCryptographicHash>
#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "DataLayerException.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"

namespace storage_cache_impl {

namespace {

constexpr qint16 kSerializationVersion = 1;
constexpr int kTextMessageCacheSnapshotParts = 3;

QByteArray sha1Of(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

}  // namespace

StorageCacheImpl::StorageCacheImpl(Storage *storage, QObject *parent)
    : StorageCache(parent),
      m_storage(storage),
      m_userDao(storage->userDao()),
      m_userPictureDao(storage->userPictureDao()),
      m_roomDao(storage->roomDao()),
      m_roomPictureDao(storage->roomPictureDao()),
      m_userToRoomRelationDao(storage->userToRoomRelationDao()),
      m_textMessageDao(storage->textMessageDao()),
      m_attachmentDao(storage->attachmentDao()),
      m_attachmentUploadTaskDao(storage->attachmentUploadTaskDao()),
      m_attachmentDownloadTaskDao(storage->attachmentDownloadTaskDao()),
      m_localDataItemDao(storage->localDataItemDao()),
      m_serverPropertyDao(storage->serverPropertyDao()) {
  m_storage->setParent(this);
  loadFromLocalDataItem();
}

StorageCacheImpl::~StorageCacheImpl() {
  try {
    saveCache();
  } catch (const DataLayerException &exception) {
    qCritical().noquote() << exception.toString();
  }
  // Its destruction commits the turn's transaction, which holds the snapshot just written.
  delete m_storage;
}

UserDao *StorageCacheImpl::userDao() { return m_userDao; }

UserPictureDao *StorageCacheImpl::userPictureDao() { return m_userPictureDao; }

RoomDao *StorageCacheImpl::roomDao() { return m_roomDao; }

RoomPictureDao *StorageCacheImpl::roomPictureDao() { return m_roomPictureDao; }

UserToRoomRelationDao *StorageCacheImpl::userToRoomRelationDao() {
  return m_userToRoomRelationDao;
}

TextMessageDao *StorageCacheImpl::textMessageDao() { return m_textMessageDao; }

AttachmentDao *StorageCacheImpl::attachmentDao() { return m_attachmentDao; }

AttachmentUploadTaskDao *StorageCacheImpl::attachmentUploadTaskDao() {
  return m_attachmentUploadTaskDao;
}

AttachmentDownloadTaskDao *StorageCacheImpl::attachmentDownloadTaskDao() {
  return m_attachmentDownloadTaskDao;
}

LocalDataItemDao *StorageCacheImpl::localDataItemDao() { return m_localDataItemDao; }

ServerPropertyDao *StorageCacheImpl::serverPropertyDao() { return m_serverPropertyDao; }

UserSessionSnapshotDao *StorageCacheImpl::userSessionSnapshotDao() {
  return m_storage->userSessionSnapshotDao();
}

const QString &StorageCacheImpl::databaseFilePathName() const {
  return m_storage->databaseFilePathName();
}

// The pass-through members keep nothing.
void StorageCacheImpl::clearCache() {}

void StorageCacheImpl::saveCache() {
  LocalDataItemDao *localDataItems = localDataItemDao();
  // Drops the invalidation triggers, so taking the id below does not delete the new row.
  localDataItems->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  const QByteArray bytes = toByteArray();
  const qint64 localDataItemId = localDataItems->nextLocalDataItemId();
  localDataItems->insertOrReplaceLocalDataItem(
      LocalDataItem(localDataItemId, LocalDataItemDataType::StorageCache, bytes));
}

QString StorageCacheImpl::toString() const {
  return QStringLiteral("StorageCacheImpl[]");
}

bool StorageCacheImpl::fromByteArray(const QByteArray &bytes) {
  clearCache();
  ArgReader reader(bytes);
  const qint16 version = reader.readInt16();
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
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
  if (sha1Of(payload) != checksum) {
    qCritical() << "Checksum mismatch";
    return false;
  }
  if (!textMessageCacheFromByteArray(payload)) {
    clearCache();
    return false;
  }
  return true;
}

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
  localDataItems->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  if (!fromByteArray(snapshots.constLast().data())) {
    qCritical() << "Can't deserialize StorageCacheImpl, app start may slow down";
  }
}

QByteArray StorageCacheImpl::textMessageCacheToByteArray() const {
  ArgList args;
  for (int i = 0; i < kTextMessageCacheSnapshotParts; ++i) {
    args.addByteArray(QByteArray());
  }
  return args.toByteArray();
}

// Reads the parts in order and stops at the first one refused. Nothing keeps their data yet,
// so only an empty part (what the writer above produces) can be taken as loaded.
bool StorageCacheImpl::textMessageCacheFromByteArray(const QByteArray &payload) {
  ArgReader reader(payload);
  for (int i = 0; i < kTextMessageCacheSnapshotParts; ++i) {
    if (!reader.readByteArray().isEmpty()) {
      return false;
    }
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  return true;
}

}  // namespace storage_cache_impl
