/*
 * Keeps the download tasks of attachments in storage, at most one per attachment, and reports each
 * change as an event. Create, update and delete first look up what is stored, log a critical
 * message and stop if the request does not fit, then write, then emit. A timer also sweeps out
 * completed tasks whose file no longer matches the attachment, using the same delete path, so
 * listeners hear of those as well.
 */
#include "impl/AttachmentDownloadTaskEngineImpl.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskCreatedEngineEvent.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentDownloadTaskDeletedEngineEvent.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentEngine.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "StorageCache.h"

namespace engine_impl {

namespace {

// One hour: 3600000 ms / 1000 = 3600 s.
constexpr int kDanglingTaskSweepIntervalMillis = 3600000;

}  // namespace

AttachmentDownloadTaskEngineImpl::AttachmentDownloadTaskEngineImpl(StorageCache *storage,
                                                                   EngineImpl *engine)
    : AttachmentDownloadTaskEngine(engine),
      m_storage(storage),
      m_engine(engine),
      m_danglingTaskSweepTimer(new QTimer(this)) {
  // The first sweep comes a full interval after construction, not at once, and needs a running
  // event loop.
  connect(m_danglingTaskSweepTimer, &QTimer::timeout, this,
          &AttachmentDownloadTaskEngineImpl::deleteDanglingAttachmentDownloadTasks);
  m_danglingTaskSweepTimer->setInterval(kDanglingTaskSweepIntervalMillis);
  m_danglingTaskSweepTimer->start();
}

AttachmentDownloadTaskEngineImpl::~AttachmentDownloadTaskEngineImpl() = default;

AttachmentDownloadTaskDao *AttachmentDownloadTaskEngineImpl::dao() {
  return m_storage->attachmentDownloadTaskDao();
}

void AttachmentDownloadTaskEngineImpl::createAttachmentDownloadTask(
    const AttachmentDownloadTask &task) {
  const Attachment attachment =
      m_storage->attachmentDao()->selectAttachmentByAttachmentId(task.attachmentId());
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << task.attachmentId();
    return;
  }
  // The DAO call below would silently replace an existing task, so the duplicate is refused here.
  if (!dao()->selectAttachmentDownloadTaskByAttachmentId(task.attachmentId()).isNull()) {
    qCritical() << "AttachmentDownloadTask is already created for this attachment:"
                << attachment.toString();
    return;
  }
  dao()->insertOrReplaceAttachmentDownloadTask(task);
  // Emitted after the write, so a listener that reads the task back finds it.
  const AttachmentDownloadTaskCreatedEngineEvent event(task, attachment);
  emit engineEvent(event);
}

void AttachmentDownloadTaskEngineImpl::updateAttachmentDownloadTask(
    const AttachmentDownloadTask &task) {
  // Read before the write, because the event needs the old value and the write replaces it.
  const AttachmentDownloadTask storedTask =
      attachmentDownloadTaskByAttachmentId(task.attachmentId());
  if (storedTask.isNull()) {
    qCritical() << "AttachmentDownloadTask not found by attachmentId=" << task.attachmentId();
    return;
  }
  dao()->insertOrReplaceAttachmentDownloadTask(task);
  const AttachmentDownloadTaskUpdatedEngineEvent event(task, storedTask);
  emit engineEvent(event);
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) {
  // Fetched first, since the event carries the deleted task and it cannot be read afterwards.
  const AttachmentDownloadTask storedTask =
      dao()->selectAttachmentDownloadTaskByAttachmentId(attachmentId);
  if (storedTask.isNull()) {
    qCritical() << "AttachmentDownloadTask not found by attachmentId=" << attachmentId;
    return;
  }
  dao()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
  const AttachmentDownloadTaskDeletedEngineEvent event(storedTask);
  emit engineEvent(event);
}

void AttachmentDownloadTaskEngineImpl::deleteAttachmentDownloadTasksByAttachmentIds(
    const FlatSet<qint64> &attachmentIds) {
  if (attachmentIds.isEmpty()) {
    return;
  }
  AttachmentDownloadTaskEngine *engine = this;
  // Walks the stored tasks instead of the given ids, so ids without a task are skipped without an
  // error. With tasks for 4 and 5 and ids 5 and 6, only 5 is deleted.
  for (const AttachmentDownloadTask &task : allAttachmentDownloadTasks()) {
    if (attachmentIds.contains(task.attachmentId())) {
      engine->deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
    }
  }
}

AttachmentDownloadTask AttachmentDownloadTaskEngineImpl::attachmentDownloadTaskByAttachmentId(
    qint64 attachmentId) {
  return dao()->selectAttachmentDownloadTaskByAttachmentId(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskEngineImpl::allAttachmentDownloadTasks() {
  return dao()->selectAllAttachmentDownloadTasks();
}

bool AttachmentDownloadTaskEngineImpl::isDangling(const AttachmentDownloadTask &task) const {
  // An unfinished download may rightly have a missing or short file, so it is never dangling.
  if (task.state() != AttachmentDownloadTaskState::Completed) {
    return false;
  }
  const QFileInfo file(task.filePathName());
  // False for a missing path and for a directory alike.
  if (!file.isFile()) {
    return true;
  }
  const Attachment attachment =
      m_engine->attachmentEngine()->attachmentByAttachmentId(task.attachmentId());
  if (attachment.isNull()) {
    qCritical() << attachmentNotFoundText(task.attachmentId());
    return true;
  }
  // Only sizes are compared, not contents: for a fileSize of 5, a 3-byte file makes the task
  // dangling.
  return file.size() != attachment.fileSize();
}

void AttachmentDownloadTaskEngineImpl::deleteDanglingAttachmentDownloadTasks() {
  AttachmentDownloadTaskEngine *engine = this;
  // The loop runs over a list returned by value, so deleting tasks on the way does not disturb it.
  for (const AttachmentDownloadTask &task : allAttachmentDownloadTasks()) {
    if (isDangling(task)) {
      engine->deleteAttachmentDownloadTaskByAttachmentId(task.attachmentId());
    }
  }
}

}  // namespace engine_impl
