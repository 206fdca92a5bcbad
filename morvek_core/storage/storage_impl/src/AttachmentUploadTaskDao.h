#pragma once

#include <QList>
#include <QtGlobal>

#include "AttachmentUploadTask.h"

// The table ATTACHMENT_UPLOAD_TASK: at most one task per attachment.
class AttachmentUploadTaskDao {
 public:
  virtual ~AttachmentUploadTaskDao() = default;

  // Replaces an earlier task of the same attachment.
  virtual void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
  virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
  // The null task when there is none.
  virtual AttachmentUploadTask selectAttachmentUploadTaskByAttachmentId(
      qint64 attachmentId) = 0;
  // In no particular order.
  virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
