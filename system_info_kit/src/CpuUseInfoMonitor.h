#pragma once

#include <QObject>

#include "CpuUseInfo.h"

// The latest processor-use sample of a sampling thread shared by all monitors; the thread runs
// while at least one monitor lives. Lives in the thread that created it.
class CpuUseInfoMonitor : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Null until the first sample arrives.
  virtual const CpuUseInfo &cpuUseInfo() const = 0;

 signals:
  // A new sample has been stored.
  void changed();
};

CpuUseInfoMonitor *createCpuUseInfoMonitor(QObject *parent);
