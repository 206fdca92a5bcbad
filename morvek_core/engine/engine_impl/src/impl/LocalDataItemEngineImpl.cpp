/*
 * Stores read times of text messages as local data items, splitting a long id list into batches,
 * and lists or deletes such items through the DAO. Each stored or deleted item has its own event,
 * emitted after the write.
 */
#include "impl/LocalDataItemEngineImpl.h"

#include <QMap>

#include "EngineImpl.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "StorageCache.h"

namespace engine_impl {

LocalDataItemEngineImpl::LocalDataItemEngineImpl(StorageCache *storage, EngineImpl *engine)
    : LocalDataItemEngine(engine), m_storage(storage), m_engine(engine) {}

LocalDataItemEngineImpl::~LocalDataItemEngineImpl() = default;

void LocalDataItemEngineImpl::createTextMessagesReadTimestampsItems(
    const QList<qint64> &textMessageIds, qint64 readTimestamp) {
  LocalDataItemDao *dao = m_storage->localDataItemDao();
  // For 250 ids the offsets are 0, 100 and 200, giving items of 100, 100 and 50 ids. An empty list
  // creates no item and emits nothing.
  for (qsizetype offset = 0; offset < textMessageIds.size(); offset += kTextMessageIdsPerItem) {
    QMap<qint64, qint64> readTimestampByTextMessageId;
    const qsizetype end = qMin(offset + kTextMessageIdsPerItem, textMessageIds.size());
    for (qsizetype i = offset; i < end; ++i) {
      // An id repeated within a batch collapses to one entry, so an item may hold fewer ids than
      // its batch; a repeat in a later batch is stored again there.
      readTimestampByTextMessageId.insert(textMessageIds.at(i), readTimestamp);
    }
    // The item starts with empty data, which the next call fills from the map; it must be filled
    // before the insert.
    LocalDataItem item(dao->nextLocalDataItemId(),
                       LocalDataItemDataType::TextMessagesReadTimestamps, QByteArray());
    item.fromTextMessagesReadTimestamps(readTimestampByTextMessageId);
    dao->insertOrReplaceLocalDataItem(item);
    const LocalDataItemCreatedEngineEvent event(item);
    emit engineEvent(event);
  }
}

QList<LocalDataItem> LocalDataItemEngineImpl::localDataItemsByDataType(
    LocalDataItemDataType dataType, int limit) {
  return m_storage->localDataItemDao()->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemEngineImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) {
  LocalDataItemDao *dao = m_storage->localDataItemDao();
  const LocalDataItem item = dao->selectLocalDataItemByLocalDataItemId(localDataItemId);
  // An unknown id is ignored without a log line or an event.
  if (item.isNull()) {
    return;
  }
  dao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
  const LocalDataItemDeletedEngineEvent event(item);
  emit engineEvent(event);
}

}  // namespace engine_impl
