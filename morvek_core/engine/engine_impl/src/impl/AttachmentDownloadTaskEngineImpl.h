#pragma once

#include <QObject>

#include "AttachmentDownloadTaskEngine.h"
#include "EngineEvent.h"

class AttachmentDownloadTaskDao;
class QTimer;
class StorageCache;

namespace engine_impl {

class EngineImpl;

class AttachmentDownloadTaskEngineImpl : public AttachmentDownloadTaskEngine {
  Q_OBJECT

 public:
  // Starts the hourly sweep of dangling tasks; the first one runs an hour from now.
  AttachmentDownloadTaskEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~AttachmentDownloadTaskEngineImpl() override;

  void createAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
  void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
  void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  void deleteAttachmentDownloadTasksByAttachmentIds(
      const FlatSet<qint64> &attachmentIds) override;
  AttachmentDownloadTask attachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
  QList<AttachmentDownloadTask> allAttachmentDownloadTasks() override;
  void deleteDanglingAttachmentDownloadTasks() override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  AttachmentDownloadTaskDao *dao();
  // A completed task whose file is missing, or whose size differs from its attachment's; one
  // whose attachment is gone too, after a Critical line.
  bool isDangling(const AttachmentDownloadTask &task) const;

  StorageCache *m_storage;
  EngineImpl *m_engine;
  QTimer *m_danglingTaskSweepTimer;
};

}  // namespace engine_impl
