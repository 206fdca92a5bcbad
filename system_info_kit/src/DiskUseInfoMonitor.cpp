/*
 * Stores the converted path and creates the monitor implementation.
 */
#include "DiskUseInfoMonitor.h"

#include <QDir>

#include "impl/DiskUseInfoMonitorImpl.h"

// The conversion comes first, so the implementation looks up its worker by the converted path.
DiskUseInfoMonitor::DiskUseInfoMonitor(const QString &path, QObject *parent)
    : QObject(parent), m_path(QDir::toNativeSeparators(path)) {}

DiskUseInfoMonitor *createDiskUseInfoMonitor(const QString &path, QObject *parent) {
  return new system_info_kit_impl::DiskUseInfoMonitorImpl(path, parent);
}
