#pragma once

#include <QString>

#include "AttachmentUploadTaskDao.h"
#include "impl/AttachmentTaskMap.h"

namespace storage_cache_impl {

// Holds the whole ATTACHMENT_UPLOAD_TASK table once read; writes reach the DAO first.
class AttachmentUploadTaskCache : public AttachmentUploadTaskDao {
 public:
  // `attachmentUploadTaskDao` is the SQLite DAO; not owned.
  explicit AttachmentUploadTaskCache(AttachmentUploadTaskDao *attachmentUploadTaskDao);
  ~AttachmentUploadTaskCache() override;

  void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) override;
  void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  AttachmentUploadTask selectAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  // Ascending by attachment id.
  QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

  // Forgets the table; the next access reads it again.
  void clear();
  QString toString() const;

 private:
  AttachmentUploadTaskDao *m_attachmentUploadTaskDao;
  AttachmentTaskMap<AttachmentUploadTask> m_tasks;
};

}  // namespace storage_cache_impl
