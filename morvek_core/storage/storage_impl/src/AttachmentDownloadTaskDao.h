#pragma once

#include <QList>
#include <QtGlobal>

#include "AttachmentDownloadTask.h"

// The table ATTACHMENT_DOWNLOAD_TASK: at most one task per attachment.
class AttachmentDownloadTaskDao {
 public:
  virtual ~AttachmentDownloadTaskDao() = default;

  // Replaces an earlier task of the same attachment.
  virtual void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
  virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
  // The null task when there is none.
  virtual AttachmentDownloadTask selectAttachmentDownloadTaskByAttachmentId(
      qint64 attachmentId) = 0;
  // In no particular order.
  virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
};
