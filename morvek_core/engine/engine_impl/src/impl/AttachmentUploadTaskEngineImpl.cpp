/*
 * Keeps at most one upload task per attachment, looked up by attachment id, and emits an event
 * after a task is created, updated or deleted. The write call inserts or replaces, so it can't
 * tell a create from an update; the lookups before it make that distinction and log a Critical
 * line when it fails. The bulk delete narrows the stored tasks to the requested attachments and
 * then uses the single delete.
 */
#include "impl/AttachmentUploadTaskEngineImpl.h"

#include <QDebug>

#include "AttachmentDao.h"
#include "AttachmentUploadTaskCreatedEngineEvent.h"
#include "AttachmentUploadTaskDao.h"
#include "AttachmentUploadTaskDeletedEngineEvent.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "EngineImpl.h"
#include "StorageCache.h"

namespace engine_impl {

AttachmentUploadTaskEngineImpl::AttachmentUploadTaskEngineImpl(StorageCache *storage,
                                                               EngineImpl *engine)
    : AttachmentUploadTaskEngine(engine), m_storage(storage), m_engine(engine) {}

AttachmentUploadTaskEngineImpl::~AttachmentUploadTaskEngineImpl() = default;

AttachmentUploadTaskDao *AttachmentUploadTaskEngineImpl::dao() {
  return m_storage->attachmentUploadTaskDao();
}

void AttachmentUploadTaskEngineImpl::createAttachmentUploadTask(
    const AttachmentUploadTask &task) {
  // The attachment is needed twice: a task without one is refused, and the created event carries
  // it along with the task.
  const Attachment attachment =
      m_storage->attachmentDao()->selectAttachmentByAttachmentId(task.attachmentId());
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << task.attachmentId();
    return;
  }
  // Without this check the insert-or-replace below would overwrite the existing task and report it
  // as created.
  if (!dao()->selectAttachmentUploadTaskByAttachmentId(task.attachmentId()).isNull()) {
    qCritical() << "AttachmentUploadTask is already created for this attachment:"
                << attachment.toString();
    return;
  }
  dao()->insertOrReplaceAttachmentUploadTask(task);
  const AttachmentUploadTaskCreatedEngineEvent event(task, attachment);
  emit engineEvent(event);
}

void AttachmentUploadTaskEngineImpl::updateAttachmentUploadTask(
    const AttachmentUploadTask &task) {
  // A missing task is refused here, as the write below would otherwise insert it. The stored copy
  // is also the previous task in the event, so it must be read before the write.
  const AttachmentUploadTask storedTask = attachmentUploadTaskByAttachmentId(task.attachmentId());
  if (storedTask.isNull()) {
    qCritical() << "AttachmentUploadTask not found by attachmentId=" << task.attachmentId();
    return;
  }
  dao()->insertOrReplaceAttachmentUploadTask(task);
  const AttachmentUploadTaskUpdatedEngineEvent event(task, storedTask);
  emit engineEvent(event);
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTaskByAttachmentId(
    qint64 attachmentId) {
  // Read first because the deleted event carries the whole task, not just its id.
  const AttachmentUploadTask storedTask =
      dao()->selectAttachmentUploadTaskByAttachmentId(attachmentId);
  if (storedTask.isNull()) {
    qCritical() << "AttachmentUploadTask not found by attachmentId=" << attachmentId;
    return;
  }
  dao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
  const AttachmentUploadTaskDeletedEngineEvent event(storedTask);
  emit engineEvent(event);
}

void AttachmentUploadTaskEngineImpl::deleteAttachmentUploadTasksByAttachmentIds(
    const FlatSet<qint64> &attachmentIds) {
  if (attachmentIds.isEmpty()) {
    return;
  }
  AttachmentUploadTaskEngine *engine = this;
  // Starting from the stored tasks, not from the ids, skips attachments that have no task: with
  // ids 1, 2, 3 and a task only for 2, one delete runs and no Critical line is logged for 1 and 3.
  // The list was returned by value, so deleting rows doesn't disturb the loop.
  for (const AttachmentUploadTask &task : allAttachmentUploadTasks()) {
    if (attachmentIds.contains(task.attachmentId())) {
      engine->deleteAttachmentUploadTaskByAttachmentId(task.attachmentId());
    }
  }
}

AttachmentUploadTask AttachmentUploadTaskEngineImpl::attachmentUploadTaskByAttachmentId(
    qint64 attachmentId) {
  return dao()->selectAttachmentUploadTaskByAttachmentId(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskEngineImpl::allAttachmentUploadTasks() {
  return dao()->selectAllAttachmentUploadTasks();
}

}  // namespace engine_impl
