/*
 * Answers a room's checksum for a page size from finished checksums, or computes it by feeding the
 * room's id map to a kept digest state. A change drops the room's finished checksums for every
 * page size, but only those digest states that it makes useless. The owning cache must therefore
 * update its id map before it reports the change, or the next miss would digest the old map.
 */
#include "impl/SummaryChecksumCache.h"

#include "AttachmentDao.h"
#include "EntityPageList.h"
#include "TextMessageDao.h"
#include "impl/StorageCacheUtil.h"

namespace storage_cache_impl {

SummaryChecksumCache::SummaryChecksumCache(TextMessageDao *owningCache)
    : m_readMap([owningCache](qint64 roomId) {
        return owningCache->selectTextMessageIdToLastModifiedByRoomId(roomId);
      }) {}

SummaryChecksumCache::SummaryChecksumCache(AttachmentDao *owningCache)
    : m_readMap([owningCache](qint64 roomId) {
        return owningCache->selectAttachmentIdToLastModifiedByRoomId(roomId);
      }) {}

QByteArray SummaryChecksumCache::summaryChecksum(qint64 roomId, qint64 entitiesPerPage) {
  // A room asked for the first time gets an empty entry here, which size() counts at once.
  const QHash<qint64, QByteArray> &checksums = m_checksumsByRoomId[roomId];
  const auto found = checksums.constFind(entitiesPerPage);
  if (found != checksums.cend()) {
    return found.value();
  }
  const EntityIdToLastModifiedMap map = m_readMap(roomId);
  // Looked up again rather than kept across the read, which runs through the owning cache.
  const QByteArray checksum = m_runningChecksumsByRoomId[roomId]
                                  .try_emplace(entitiesPerPage, entitiesPerPage)
                                  .first->second.checksum(map.map());
  m_checksumsByRoomId[roomId].insert(entitiesPerPage, checksum);
  return checksum;
}

void SummaryChecksumCache::forgetChange(qint64 roomId, qint64 entityId) {
  m_checksumsByRoomId.remove(roomId);
  const auto room = m_runningChecksumsByRoomId.find(roomId);
  if (room == m_runningChecksumsByRoomId.end()) {
    return;
  }
  // Each page size decides for itself whether its digest state outlasts a change of this entity.
  std::erase_if(room->second, [entityId](const auto &entry) {
    return !entry.second.keepsThroughChangeOf(entityId);
  });
  if (room->second.empty()) {
    m_runningChecksumsByRoomId.erase(room);
  }
}

void SummaryChecksumCache::clear() {
  m_checksumsByRoomId.clear();
  m_runningChecksumsByRoomId.clear();
}

QByteArray SummaryChecksumCache::toByteArray() const {
  return StorageCacheUtil::toByteArray(m_checksumsByRoomId);
}

bool SummaryChecksumCache::fromByteArray(const QByteArray &bytes) {
  return StorageCacheUtil::fromByteArray(bytes, &m_checksumsByRoomId);
}

}  // namespace storage_cache_impl
