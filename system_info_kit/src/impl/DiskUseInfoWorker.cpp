/*
 * Samples the volume and the stored bytes of one path on a thread shared by that path's monitors.
 * workerForPath finds or creates the worker, updateRunState starts it for the first receiver and
 * retires it after the last, and sampleOnce emits what fetch measures.
 */
#include "impl/DiskUseInfoWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaMethod>
#include <QStorageInfo>

namespace system_info_kit_impl {

namespace {

const QString &workerObjectName() {
  static const QString name = QStringLiteral("DiskUseInfoWorker");
  return name;
}

}  // namespace

DiskUseInfoWorker *DiskUseInfoWorker::workerForPath(const QString &path) {
  QCoreApplication *application = QCoreApplication::instance();
  Q_ASSERT(application);
  // The application's child list is the only registry and is read without a lock, so calls belong
  // on the application object's thread.
  for (QObject *child : application->children()) {
    auto *worker = qobject_cast<DiskUseInfoWorker *>(child);
    if (worker && !worker->m_isRetired && worker->objectName() == workerObjectName() &&
        worker->m_path == path) {
      return worker;
    }
  }
  return new DiskUseInfoWorker(path, application);
}

DiskUseInfoWorker::DiskUseInfoWorker(const QString &path, QObject *parent)
    : SamplingThread(parent), m_path(path) {
  qRegisterMetaType<DiskUseInfo>("DiskUseInfo");
  setObjectName(workerObjectName());
}

DiskUseInfoWorker::~DiskUseInfoWorker() { stop(); }

QString DiskUseInfoWorker::path() const { return m_path; }

void DiskUseInfoWorker::updateRunState() {
  const bool hasReceivers =
      isSignalConnected(QMetaMethod::fromSignal(&DiskUseInfoWorker::diskUseInfoChanged));
  if (hasReceivers && !isRunning()) {
    start(QThread::LowestPriority);
  } else if (!hasReceivers && isRunning()) {
    stop();
    // A monitor made before the deletion runs must get a fresh worker, not this one.
    m_isRetired = true;
    deleteLater();
  }
}

void DiskUseInfoWorker::sampleOnce() {
  // An interrupted walk emits nothing and monitors keep their last sample; a null sample for a
  // missing path is emitted and replaces it.
  if (const std::optional<DiskUseInfo> info = fetch()) {
    emit diskUseInfoChanged(*info);
  }
}

std::optional<DiskUseInfo> DiskUseInfoWorker::fetch() {
  const QFileInfo info(m_path);
  const QStorageInfo volume(info.absolutePath());
  const bool volumeReadable = volume.isValid() && volume.isReady();
  const qint64 bytesTotal = volumeReadable ? volume.bytesTotal() : -1;
  const qint64 bytesFree = volumeReadable ? volume.bytesFree() : -1;

  qint64 usedBytes = 0;
  if (info.isFile()) {
    usedBytes = info.size();
  } else if (info.isDir()) {
    // Adds up file sizes across subdirectories: files of 100 and 50 bytes at different depths give
    // 150. Symbolic links are left out.
    QDirIterator it(m_path, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // Checked before each file, so a stop need not wait for a large tree; a partial sum is
      // dropped, since it would look like a real figure.
      if (isInterruptionRequested()) {
        return std::nullopt;
      }
      it.next();
      usedBytes += it.fileInfo().size();
    }
  } else {
    return DiskUseInfo();
  }
  return DiskUseInfo(m_path, bytesTotal, bytesFree, usedBytes);
}

}  // namespace system_info_kit_impl
