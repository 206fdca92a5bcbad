#pragma once

#include <QString>

#include "AttachmentDownloadTaskDao.h"
#include "impl/AttachmentTaskMap.h"

namespace storage_cache_impl {

// Holds the whole ATTACHMENT_DOWNLOAD_TASK table once read; writes reach the DAO first.
class AttachmentDownloadTaskCache : public AttachmentDownloadTaskDao {
 public:
  // `attachmentDownloadTaskDao` is the SQLite DAO; not owned.
  explicit AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *attachmentDownloadTaskDao);
  ~AttachmentDownloadTaskCache() override;

  void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
  void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  AttachmentDownloadTask selectAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  // Ascending by attachment id.
  QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

  // Forgets the table; the next access reads it again.
  void clear();
  QString toString() const;

 private:
  AttachmentDownloadTaskDao *m_attachmentDownloadTaskDao;
  AttachmentTaskMap<AttachmentDownloadTask> m_tasks;
};

}  // namespace storage_cache_impl
