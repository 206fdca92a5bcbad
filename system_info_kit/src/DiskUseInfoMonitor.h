#pragma once

#include <QObject>
#include <QString>

#include "DiskUseInfo.h"

// The latest sample of one path; all monitors of the same path (compared exactly) share one
// sampling thread, which runs while at least one of them lives. Lives in the application
// object's thread.
class DiskUseInfoMonitor : public QObject {
  Q_OBJECT

 public:
  DiskUseInfoMonitor(const QString &path, QObject *parent);

  // Null until the first sample arrives, and while the path is neither a file nor a directory.
  virtual const DiskUseInfo &diskUseInfo() const = 0;

 signals:
  void changed();

 protected:
  // In the platform's native separators.
  const QString m_path;
};

DiskUseInfoMonitor *createDiskUseInfoMonitor(const QString &path, QObject *parent);
