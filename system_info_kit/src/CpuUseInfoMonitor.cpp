/*
 * Creates the monitor implementation; a non-null parent deletes it.
 */
#include "CpuUseInfoMonitor.h"

#include "impl/CpuUseInfoMonitorImpl.h"

CpuUseInfoMonitor *createCpuUseInfoMonitor(QObject *parent) {
  return new system_info_kit_impl::CpuUseInfoMonitorImpl(parent);
}
