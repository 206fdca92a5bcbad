/*
 * Ties a monitor to the shared worker of its path, and keeps and announces the samples that
 * arrive.
 */
#include "impl/DiskUseInfoMonitorImpl.h"

#include <QTimer>

#include "impl/DiskUseInfoWorker.h"

namespace system_info_kit_impl {

DiskUseInfoMonitorImpl::DiskUseInfoMonitorImpl(const QString &path, QObject *parent)
    : DiskUseInfoMonitor(path, parent) {
  // Uses the converted m_path, not the raw argument, because workers are matched by exact path.
  DiskUseInfoWorker *worker = DiskUseInfoWorker::workerForPath(m_path);
  connect(worker, &DiskUseInfoWorker::diskUseInfoChanged, this,
          &DiskUseInfoMonitorImpl::onDiskUseInfoChanged);
  connect(this, &QObject::destroyed, worker,
          [worker] { QTimer::singleShot(0, worker, [worker] { worker->updateRunState(); }); });
  // Has to follow the connect: without a receiver the worker would not start.
  worker->updateRunState();
}

const DiskUseInfo &DiskUseInfoMonitorImpl::diskUseInfo() const { return m_diskUseInfo; }

void DiskUseInfoMonitorImpl::onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo) {
  m_diskUseInfo = diskUseInfo;
  emit changed();
}

}  // namespace system_info_kit_impl
