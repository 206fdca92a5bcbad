#pragma once

#include <QHash>
#include <QMap>
#include <QtGlobal>
#include <functional>

#include "Attachment.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "TextMessage.h"

class AttachmentDao;
class TextMessageDao;

namespace storage_cache_impl {

// The id -> last-modified map of every room that was asked for, kept current by the owning
// cache's writes. Works for text messages and attachments alike: both carry an id, a room id
// and a last-modified time. A room that was never asked for is never loaded by a change.
class EntityIdToLastModifiedCache {
 public:
  // The database's maps: of text messages or of attachments.
  explicit EntityIdToLastModifiedCache(TextMessageDao *dao);
  explicit EntityIdToLastModifiedCache(AttachmentDao *dao);

  // Loads the room on first use; a load that throws leaves the room not held.
  EntityIdToLastModifiedMap map(qint64 roomId);
  EntityIdToLastModifiedMap mapInRange(qint64 roomId, const EntityIdRange &range);

  template <typename Entity>
  void onEntityInserted(const Entity &entity) {
    set(entity.roomId(), entityIdOf(entity), entity.lastModifiedUtcMillis());
  }
  template <typename Entity>
  void onEntityUpdated(const Entity &newEntity, const Entity &oldEntity) {
    remove(oldEntity.roomId(), entityIdOf(oldEntity));
    set(newEntity.roomId(), entityIdOf(newEntity), newEntity.lastModifiedUtcMillis());
  }
  template <typename Entity>
  void onEntityDeleted(const Entity &entity) {
    remove(entity.roomId(), entityIdOf(entity));
  }

  void clear();
  // Rooms held.
  qsizetype size() const { return m_mapByRoomId.size(); }

  static qint64 entityIdOf(const TextMessage &textMessage) { return textMessage.textMessageId(); }
  static qint64 entityIdOf(const Attachment &attachment) { return attachment.attachmentId(); }

 private:
  void set(qint64 roomId, qint64 entityId, qint64 lastModifiedUtcMillis);
  void remove(qint64 roomId, qint64 entityId);

  const QMap<qint64, qint64> &heldMap(qint64 roomId);

  std::function<EntityIdToLastModifiedMap(qint64)> m_load;
  // Plain maps, which can lose an entry; answers share them without copying.
  QHash<qint64, QMap<qint64, qint64>> m_mapByRoomId;
};

}  // namespace storage_cache_impl
