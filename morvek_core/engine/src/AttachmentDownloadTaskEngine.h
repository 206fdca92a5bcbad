#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "AttachmentDownloadTask.h"
#include "FlatSet.h"

// The sub-engine of attachment download tasks, reached through
// Engine::attachmentDownloadTaskEngine. At most one task per attachment; refusals are one
// Critical log line and no event.
class AttachmentDownloadTaskEngine : public QObject {
 public:
  explicit AttachmentDownloadTaskEngine(QObject *parent = nullptr);
  ~AttachmentDownloadTaskEngine() override;

  // Refused for an unknown attachment or one that has a task already.
  virtual void createAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
  // Refused when the attachment has no task.
  virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
  virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
  // One deleted event per task; ids without a task are ignored.
  virtual void deleteAttachmentDownloadTasksByAttachmentIds(
      const FlatSet<qint64> &attachmentIds) = 0;
  // The null task when there is none.
  virtual AttachmentDownloadTask attachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
  virtual QList<AttachmentDownloadTask> allAttachmentDownloadTasks() = 0;
  // Deletes the completed tasks whose file is gone or no longer has its attachment's size; the
  // files stay. Runs every hour on its own.
  virtual void deleteDanglingAttachmentDownloadTasks() = 0;
};
