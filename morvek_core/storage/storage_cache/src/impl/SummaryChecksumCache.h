#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>
#include <functional>
#include <unordered_map>

#include "EntityIdToLastModifiedMap.h"
#include "impl/EntityIdToLastModifiedCache.h"
#include "impl/RunningSummaryChecksum.h"

class AttachmentDao;
class TextMessageDao;

namespace storage_cache_impl {

// A room's summary checksum per page size, forgotten as soon as anything in the room changes.
// Reads the room's id -> last-modified map through the owning cache, so a miss costs no
// database read once that cache holds the room, and keeps the digest state of each room and
// page size asked for, so a miss after a change near the end of the room digests only the
// pages from there on.
class SummaryChecksumCache {
 public:
  // The owning cache: the text message cache or the attachment cache.
  explicit SummaryChecksumCache(TextMessageDao *owningCache);
  explicit SummaryChecksumCache(AttachmentDao *owningCache);
  SummaryChecksumCache(const SummaryChecksumCache &) = delete;
  SummaryChecksumCache &operator=(const SummaryChecksumCache &) = delete;

  QByteArray summaryChecksum(qint64 roomId, qint64 entitiesPerPage);

  // A text message or an attachment, told after the owning cache's map took the change.
  template <typename Entity>
  void onEntityInsertedOrDeleted(const Entity &entity) {
    forgetChange(entity.roomId(), EntityIdToLastModifiedCache::entityIdOf(entity));
  }
  template <typename Entity>
  void onEntityUpdated(const Entity &newEntity, const Entity &oldEntity) {
    forgetChange(newEntity.roomId(), EntityIdToLastModifiedCache::entityIdOf(newEntity));
    forgetChange(oldEntity.roomId(), EntityIdToLastModifiedCache::entityIdOf(oldEntity));
  }

  void clear();
  // Rooms held.
  qsizetype size() const { return m_checksumsByRoomId.size(); }

  // The nested id-to-bytes form: room id -> (page size -> checksum).
  QByteArray toByteArray() const;
  // On failure false, and the cache keeps what it held.
  bool fromByteArray(const QByteArray &bytes);

 private:
  void forgetChange(qint64 roomId, qint64 entityId);

  std::function<EntityIdToLastModifiedMap(qint64)> m_readMap;
  QHash<qint64, QHash<qint64, QByteArray>> m_checksumsByRoomId;
  // Room id -> page size -> digest state; not part of the snapshot.
  std::unordered_map<qint64, std::unordered_map<qint64, RunningSummaryChecksum>>
      m_runningChecksumsByRoomId;
};

}  // namespace storage_cache_impl
