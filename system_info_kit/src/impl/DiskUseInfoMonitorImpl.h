/*
 * Declares the per-path monitor, which holds its own copy of the last sample, null until the
 * worker delivers one.
 */
#pragma once

#include "DiskUseInfoMonitor.h"

namespace system_info_kit_impl {

class DiskUseInfoMonitorImpl : public DiskUseInfoMonitor {
  Q_OBJECT

 public:
  DiskUseInfoMonitorImpl(const QString &path, QObject *parent);

  const DiskUseInfo &diskUseInfo() const override;

 private:
  void onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo);

  DiskUseInfo m_diskUseInfo;
};

}  // namespace system_info_kit_impl
