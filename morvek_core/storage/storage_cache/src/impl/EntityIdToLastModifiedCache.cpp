/*
 * Serves maps from entity id to last-modified time per room, loading through one function that the
 * constructor picks, so the same code runs over text messages or attachments. Full and range
 * requests both go through heldMap, which loads and keeps the whole room even when only a part is
 * wanted.
 */
#include "impl/EntityIdToLastModifiedCache.h"

#include "AttachmentDao.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

EntityIdToLastModifiedCache::EntityIdToLastModifiedCache(TextMessageDao *dao)
    : m_load([dao](qint64 roomId) {
        return dao->selectTextMessageIdToLastModifiedByRoomId(roomId);
      }) {}

EntityIdToLastModifiedCache::EntityIdToLastModifiedCache(AttachmentDao *dao)
    : m_load(
          [dao](qint64 roomId) { return dao->selectAttachmentIdToLastModifiedByRoomId(roomId); }) {}

const QMap<qint64, qint64> &EntityIdToLastModifiedCache::heldMap(qint64 roomId) {
  auto found = m_mapByRoomId.constFind(roomId);
  if (found == m_mapByRoomId.cend()) {
    const EntityIdToLastModifiedMap loaded = m_load(roomId);
    found = m_mapByRoomId.insert(roomId, loaded.map());
  }
  return found.value();
}

EntityIdToLastModifiedMap EntityIdToLastModifiedCache::map(qint64 roomId) {
  return EntityIdToLastModifiedMap(heldMap(roomId));
}

EntityIdToLastModifiedMap EntityIdToLastModifiedCache::mapInRange(qint64 roomId,
                                                                  const EntityIdRange &range) {
  const QMap<qint64, qint64> &held = heldMap(roomId);
  QMap<qint64, qint64> entries;
  if (range.firstEntityId() <= range.lastEntityId()) {
    // Both ends are included: with ids 3, 5, 8 and 12 and the range 4 to 8, the walk starts at 5,
    // stops at 12 and gives 5 and 8.
    for (auto it = held.lowerBound(range.firstEntityId());
         it != held.cend() && it.key() <= range.lastEntityId(); ++it) {
      // Keys come in ascending order, so the end is the right hint and spares a search per entry.
      entries.insert(entries.cend(), it.key(), it.value());
    }
  }
  return EntityIdToLastModifiedMap(entries);
}

void EntityIdToLastModifiedCache::set(qint64 roomId, qint64 entityId,
                                      qint64 lastModifiedUtcMillis) {
  const auto found = m_mapByRoomId.find(roomId);
  // A room not held must stay so: an entry made here would hold this one id, and heldMap would
  // take it for the complete room.
  if (found != m_mapByRoomId.end()) {
    found->insert(entityId, lastModifiedUtcMillis);
  }
}

void EntityIdToLastModifiedCache::remove(qint64 roomId, qint64 entityId) {
  const auto found = m_mapByRoomId.find(roomId);
  if (found != m_mapByRoomId.end()) {
    found->remove(entityId);
  }
}

void EntityIdToLastModifiedCache::clear() { m_mapByRoomId.clear(); }

}  // namespace storage_cache_impl
