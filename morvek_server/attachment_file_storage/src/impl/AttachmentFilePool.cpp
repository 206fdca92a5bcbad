/*
 * Caches one AttachmentFile per attachment id and drops it when its idle timer fires. Each file
 * carries its timer as a child, so the timer leads back to the file and goes with it on an
 * explicit close. Callers should look the file up for each use, because a pointer kept across
 * event loop turns may dangle.
 */
#include "impl/AttachmentFilePool.h"

#include <QDebug>

#include "GreenTimer.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePaths.h"

namespace attachment_file_storage_impl {

namespace {
const QString kTimeoutTimerName = QStringLiteral("timeoutTimer");
}

AttachmentFilePool::AttachmentFilePool(const QString &attachmentsDirectory, QObject *parent)
    : QObject(parent), m_attachmentsDirectory(attachmentsDirectory) {}

// The files have no QObject parent, so the pool has to delete them itself.
AttachmentFilePool::~AttachmentFilePool() { qDeleteAll(m_files); }

AttachmentFile *AttachmentFilePool::attachmentFile(qint64 attachmentId) {
  AttachmentFile *file = m_files.value(attachmentId);
  if (!file) {
    file = new AttachmentFile(attachmentId,
                              attachmentFilePathName(m_attachmentsDirectory, attachmentId));
    m_files.insert(attachmentId, file);
  }
  restartTimeoutTimer(file);
  return file;
}

void AttachmentFilePool::closeAttachmentFile(qint64 attachmentId) {
  // For an unknown id take() yields null, and deleting null does nothing.
  delete m_files.take(attachmentId);
}

void AttachmentFilePool::restartTimeoutTimer(AttachmentFile *file) {
  auto *timer = file->findChild<GreenTimer *>(kTimeoutTimerName, Qt::FindDirectChildrenOnly);
  if (!timer) {
    timer = new GreenTimer(file);
    timer->setObjectName(kTimeoutTimerName);
    timer->setSingleShot(true);
    timer->setInterval(m_idleTimeout);
    connect(timer, &GreenTimer::timeout, this, &AttachmentFilePool::onAttachmentFileTimeout);
  }
  timer->start();
}

void AttachmentFilePool::onAttachmentFileTimeout() {
  auto *timer = qobject_cast<GreenTimer *>(sender());
  if (!timer) {
    qCritical() << "GreenTimer type expected";
    return;
  }
  auto *file = qobject_cast<AttachmentFile *>(timer->parent());
  if (!file) {
    qCritical() << "AttachmentFile type expected";
    return;
  }
  // Removed before the delete, so that no lookup can return a dangling pointer.
  m_files.remove(file->attachmentId());
  // The timer is still emitting: it outlives the file it belonged to until later.
  timer->setParent(nullptr);
  delete file;
  timer->deleteLater();
}

}  // namespace attachment_file_storage_impl
