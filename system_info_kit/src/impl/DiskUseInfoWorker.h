#pragma once

#include <QString>

#include <optional>

#include "DiskUseInfo.h"
#include "impl/SamplingThread.h"

namespace system_info_kit_impl {

// The sampler of one path, shared by every monitor of that path; a child of the application
// object named "DiskUseInfoWorker".
class DiskUseInfoWorker : public SamplingThread {
  Q_OBJECT

 public:
  // The live worker of the path (compared exactly), created when there is none.
  static DiskUseInfoWorker *workerForPath(const QString &path);
  ~DiskUseInfoWorker() override;

  QString path() const;

  // Starts the thread while a receiver is connected; otherwise stops it and schedules the
  // worker's deletion, after which workerForPath no longer hands it out.
  void updateRunState();

  // One sample; nothing when a stop was asked for during the directory walk.
  std::optional<DiskUseInfo> fetch();

 signals:
  void diskUseInfoChanged(const DiskUseInfo &diskUseInfo);

 private:
  DiskUseInfoWorker(const QString &path, QObject *parent);
  void sampleOnce() override;

  const QString m_path;
  bool m_isRetired = false;
};

}  // namespace system_info_kit_impl
