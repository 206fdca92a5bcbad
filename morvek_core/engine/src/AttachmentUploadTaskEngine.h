#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "AttachmentUploadTask.h"
#include "FlatSet.h"

// The sub-engine of attachment upload tasks, reached through Engine::attachmentUploadTaskEngine.
// At most one task per attachment; refusals are one Critical log line and no event.
class AttachmentUploadTaskEngine : public QObject {
 public:
  explicit AttachmentUploadTaskEngine(QObject *parent = nullptr);
  ~AttachmentUploadTaskEngine() override;

  // Refused for an unknown attachment or one that has a task already.
  virtual void createAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
  // Refused when the attachment has no task.
  virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
  virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
  // One deleted event per task; ids without a task are ignored.
  virtual void deleteAttachmentUploadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
  // The null task when there is none.
  virtual AttachmentUploadTask attachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
  virtual QList<AttachmentUploadTask> allAttachmentUploadTasks() = 0;
};
