#include "impl/CpuUseInfoMonitorImpl.h"

#include <QTimer>

#include "impl/CpuUseInfoWorker.h"

namespace system_info_kit_impl {

CpuUseInfoMonitorImpl::CpuUseInfoMonitorImpl(QObject *parent) : CpuUseInfoMonitor(parent) {
  CpuUseInfoWorker *worker = CpuUseInfoWorker::instance();
  connect(worker, &CpuUseInfoWorker::cpuUseInfoChanged, this,
          &CpuUseInfoMonitorImpl::onCpuUseInfoChanged);
  // While destroyed() runs this monitor is still connected; the next turn of the worker's
  // event loop sees it gone.
  connect(this, &QObject::destroyed, worker,
          [worker] { QTimer::singleShot(0, worker, [worker] { worker->updateRunState(); }); });
  worker->updateRunState();
}

const CpuUseInfo &CpuUseInfoMonitorImpl::cpuUseInfo() const { return m_cpuUseInfo; }

void CpuUseInfoMonitorImpl::onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo) {
  m_cpuUseInfo = cpuUseInfo;
  emit changed();
}

}  // namespace system_info_kit_impl
