#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>
#include <functional>

#include "EntityIdToLastModifiedMap.h"

class AttachmentDao;
class TextMessageDao;

namespace storage_cache_impl {

// A room's summary checksum per page size, forgotten as soon as anything in the room changes.
// Reads the room's id -> last-modified map through the owning cache, so a miss costs no
// database read once that cache holds the room.
class SummaryChecksumCache {
 public:
  // The owning cache: the text message cache or the attachment cache.
  explicit SummaryChecksumCache(TextMessageDao *owningCache);
  explicit SummaryChecksumCache(AttachmentDao *owningCache);
  SummaryChecksumCache(const SummaryChecksumCache &) = delete;
  SummaryChecksumCache &operator=(const SummaryChecksumCache &) = delete;

  QByteArray summaryChecksum(qint64 roomId, qint64 entitiesPerPage);

  // A text message or an attachment.
  template <typename Entity>
  void onEntityInsertedOrDeleted(const Entity &entity) {
    m_checksumsByRoomId.remove(entity.roomId());
  }
  template <typename Entity>
  void onEntityUpdated(const Entity &newEntity, const Entity &oldEntity) {
    m_checksumsByRoomId.remove(newEntity.roomId());
    m_checksumsByRoomId.remove(oldEntity.roomId());
  }

  void clear();
  // Rooms held.
  qsizetype size() const { return m_checksumsByRoomId.size(); }

  // The nested id-to-bytes form: room id -> (page size -> checksum).
  QByteArray toByteArray() const;
  // On failure false, and the cache keeps what it held.
  bool fromByteArray(const QByteArray &bytes);

 private:
  std::function<EntityIdToLastModifiedMap(qint64)> m_readMap;
  QHash<qint64, QHash<qint64, QByteArray>> m_checksumsByRoomId;
};

}  // namespace storage_cache_impl
