/*
 * Declares the engine for upload tasks, which are addressed by attachment id and have no id of
 * their own in this interface.
 */
#pragma once

#include <QObject>

#include "AttachmentUploadTaskEngine.h"
#include "EngineEvent.h"

class AttachmentUploadTaskDao;
class StorageCache;

namespace engine_impl {

class EngineImpl;

class AttachmentUploadTaskEngineImpl : public AttachmentUploadTaskEngine {
  Q_OBJECT

 public:
  AttachmentUploadTaskEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~AttachmentUploadTaskEngineImpl() override;

  void createAttachmentUploadTask(const AttachmentUploadTask &task) override;
  void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
  void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  // Ids without a task are skipped silently, whereas the single delete logs them.
  void deleteAttachmentUploadTasksByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
  AttachmentUploadTask attachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
  QList<AttachmentUploadTask> allAttachmentUploadTasks() override;

 signals:
  // Sent once per changed task, so a bulk delete of three tasks emits three events.
  void engineEvent(const EngineEvent &event);

 private:
  AttachmentUploadTaskDao *dao();

  // Neither pointer is deleted by this class.
  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl
