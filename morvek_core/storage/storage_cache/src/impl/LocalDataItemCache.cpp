/*
 * Forwards each data call unchanged to the DAO given at construction and keeps no items, so the
 * results, and any exceptions, are the DAO's own.
 */
#include "impl/LocalDataItemCache.h"

namespace storage_cache_impl {

LocalDataItemCache::LocalDataItemCache(LocalDataItemDao *localDataItemDao)
    : m_localDataItemDao(localDataItemDao) {}

LocalDataItemCache::~LocalDataItemCache() = default;

// Ids are handed out by the DAO alone; none are reserved or counted here.
qint64 LocalDataItemCache::nextLocalDataItemId() {
  return m_localDataItemDao->nextLocalDataItemId();
}

void LocalDataItemCache::insertOrReplaceLocalDataItem(const LocalDataItem &localDataItem) {
  m_localDataItemDao->insertOrReplaceLocalDataItem(localDataItem);
}

LocalDataItem LocalDataItemCache::selectLocalDataItemByLocalDataItemId(qint64 localDataItemId) {
  return m_localDataItemDao->selectLocalDataItemByLocalDataItemId(localDataItemId);
}

// The limit is passed on unchecked, so the DAO decides what zero or a negative value means.
QList<LocalDataItem> LocalDataItemCache::selectLocalDataItemsByDataType(
    LocalDataItemDataType dataType, int limit) {
  return m_localDataItemDao->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemCache::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) {
  m_localDataItemDao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
}

void LocalDataItemCache::deleteLocalDataItemsByDataType(LocalDataItemDataType dataType) {
  m_localDataItemDao->deleteLocalDataItemsByDataType(dataType);
}

// A fixed text, since there is no held state to report.
QString LocalDataItemCache::toString() const { return QStringLiteral("LocalDataItemCache[Empty]"); }

}  // namespace storage_cache_impl
