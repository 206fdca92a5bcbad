/*
 * Serves download tasks from a map of the whole table. The map loads itself through the DAO at its
 * first use, whether that is a read or a write, and afterwards each write is applied to both.
 */
#include "impl/AttachmentDownloadTaskCache.h"

namespace storage_cache_impl {

AttachmentDownloadTaskCache::AttachmentDownloadTaskCache(
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao)
    : m_attachmentDownloadTaskDao(attachmentDownloadTaskDao),
      m_tasks([attachmentDownloadTaskDao] {
        return attachmentDownloadTaskDao->selectAllAttachmentDownloadTasks();
      }) {}

AttachmentDownloadTaskCache::~AttachmentDownloadTaskCache() = default;

void AttachmentDownloadTaskCache::insertOrReplaceAttachmentDownloadTask(
    const AttachmentDownloadTask &task) {
  m_attachmentDownloadTaskDao->insertOrReplaceAttachmentDownloadTask(task);
  // If the DAO throws, this is skipped and the map stays as it was. On an unloaded map it first
  // loads the table, which already holds the new row, and then sets the same entry again.
  m_tasks.insert(task);
}

void AttachmentDownloadTaskCache::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) {
  m_attachmentDownloadTaskDao->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
  m_tasks.remove(attachmentId);
}

AttachmentDownloadTask AttachmentDownloadTaskCache::selectAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) {
  return m_tasks.value(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskCache::selectAllAttachmentDownloadTasks() {
  return m_tasks.values();
}

void AttachmentDownloadTaskCache::clear() { m_tasks.clear(); }

QString AttachmentDownloadTaskCache::toString() const {
  return m_tasks.toString(QStringLiteral("AttachmentDownloadTaskCache"));
}

}  // namespace storage_cache_impl
