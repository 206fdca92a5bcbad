/*
 * Starts a FileHashCalculatorTask on the global pool and relays its signals, with the task's id as
 * the only link kept for cancelling it.
 */
#include "FileHashCalculator.h"

#include <QDebug>
#include <QThreadPool>

#include "FileHashCalculatorTask.h"

FileHashCalculator::FileHashCalculator(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath) {}

FileHashCalculator::~FileHashCalculator() {
  // -1 means not started. The id is kept after a finish, so cancel is also called for a task that
  // has ended.
  if (m_taskId != -1) {
    SmartRunnable::cancel(m_taskId);
  }
}

void FileHashCalculator::startAndDeleteWhenFinished() {
  if (m_taskId != -1) {
    qCritical() << "This method can only be called once for a single instance of "
                   "FileHashCalculator.";
    return;
  }
  auto *task = new FileHashCalculatorTask(m_filePath);
  task->setProgressInterval(m_progressIntervalMs);
  m_taskId = task->id();
  // Connected before the start, since the pool may run the task at once. With this as context, the
  // handlers run on this object's thread.
  connect(task, &FileHashCalculatorTask::progress, this,
          [this](qint64 bytesProcessed, qint64 bytesTotal) {
            emit progress(bytesProcessed, bytesTotal);
          });
  connect(task, &FileHashCalculatorTask::finished, this,
          [this](const QByteArray &result, const QString &errorString) {
            emit finished(result, errorString);
            deleteLater();
          });
  QThreadPool::globalInstance()->start(task, 0);
}
