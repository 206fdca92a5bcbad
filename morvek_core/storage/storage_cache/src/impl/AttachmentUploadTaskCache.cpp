/*
 * Answers reads of upload tasks from memory and sends writes to the DAO before the map. Lookups
 * and writes share one map that fills itself from the whole table when first touched.
 */
#include "impl/AttachmentUploadTaskCache.h"

namespace storage_cache_impl {

AttachmentUploadTaskCache::AttachmentUploadTaskCache(
    AttachmentUploadTaskDao *attachmentUploadTaskDao)
    : m_attachmentUploadTaskDao(attachmentUploadTaskDao),
      m_tasks([attachmentUploadTaskDao] {
        return attachmentUploadTaskDao->selectAllAttachmentUploadTasks();
      }) {}

AttachmentUploadTaskCache::~AttachmentUploadTaskCache() = default;

void AttachmentUploadTaskCache::insertOrReplaceAttachmentUploadTask(
    const AttachmentUploadTask &task) {
  m_attachmentUploadTaskDao->insertOrReplaceAttachmentUploadTask(task);
  // Replaces an entry with the same attachment id, matching the insert-or-replace in the table.
  m_tasks.insert(task);
}

void AttachmentUploadTaskCache::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) {
  m_attachmentUploadTaskDao->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
  // On an unloaded map this loads the table after the row is gone, so the removal finds nothing
  // and changes nothing.
  m_tasks.remove(attachmentId);
}

AttachmentUploadTask AttachmentUploadTaskCache::selectAttachmentUploadTaskByAttachmentId(
    qint64 attachmentId) {
  return m_tasks.value(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskCache::selectAllAttachmentUploadTasks() {
  return m_tasks.values();
}

// Drops the loaded map without touching the table, so stored tasks come back with the next access.
void AttachmentUploadTaskCache::clear() { m_tasks.clear(); }

QString AttachmentUploadTaskCache::toString() const {
  return m_tasks.toString(QStringLiteral("AttachmentUploadTaskCache"));
}

}  // namespace storage_cache_impl
