#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include "MorvekServerHealth.h"

class CpuUseInfoMonitor;
class DiskUseInfoMonitor;
class Engine;

// The running server's uptime, disk, memory and processor use, sampled at most once per
// 1000 ms when asked. Main thread only.
class MorvekServerHealthProbe : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kSamplingIntervalMillis = 1000;

  MorvekServerHealthProbe(Engine *engine, const QString &attachmentsDirPath, QObject *parent);

  // The cached sample while the last one is at most 1000 ms old, else a new one.
  const MorvekServerHealth &serverHealth();

 private:
  MorvekServerHealth sample(qint64 monotonicNow) const;

  MorvekServerHealth m_serverHealth;
  // On the monotonic clock: the uptime and the sampling interval are elapsed times.
  qint64 m_startTimeInMillis;
  qint64 m_lastSamplingTimeInMillis;
  CpuUseInfoMonitor *m_cpuUseInfoMonitor;
  DiskUseInfoMonitor *m_databaseDiskUseInfoMonitor;
  DiskUseInfoMonitor *m_attachmentsDiskUseInfoMonitor;
};
