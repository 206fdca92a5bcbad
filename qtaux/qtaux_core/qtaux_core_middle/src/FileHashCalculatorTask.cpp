/*
 * Hashes one file chunk by chunk on the thread that runs the task, reporting through signals. A
 * run ends with one finished signal, for the digest or an error, or silently when a cancel is
 * noticed.
 */
#include "FileHashCalculatorTask.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

constexpr qint64 kChunkSize = 10485760;
constexpr qint64 kDefaultProgressIntervalMs = 500;

}  // namespace

FileHashCalculatorTask::FileHashCalculatorTask(const QString &filePath)
    : m_filePath(filePath), m_progressIntervalMs(kDefaultProgressIntervalMs) {
  // Shared, so that copies of the clock function read the same timer and keep it alive.
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  m_clock = [timer] { return timer->elapsed(); };
}

void FileHashCalculatorTask::setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

void FileHashCalculatorTask::runTask() {
  if (isCancelled()) {
    return;
  }
  // The throttle counts from the start of the run, so time spent queued in the pool does not
  // trigger an early report.
  qint64 lastProgressAt = m_clock();
  QCryptographicHash hash(QCryptographicHash::Sha1);
  QFile file(m_filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    emit finished(QByteArray(),
                  QStringLiteral("Cannot open file: ") + m_filePath + QStringLiteral("; ") +
                      file.errorString());
    return;
  }
  // Read once and used as the loop's end. An empty file skips the loop and gives the digest of no
  // bytes.
  const qint64 total = file.size();
  // One buffer for all chunks: a fresh 10 MiB allocation per chunk costs a fifth of the speed.
  QByteArray chunk(qMin(total, kChunkSize), Qt::Uninitialized);
  while (file.pos() < total) {
    if (isCancelled()) {
      return;
    }
    const qint64 count = file.read(chunk.data(), chunk.size());
    // Zero counts as a failure too: if the file shrank, pos would never reach total and the loop
    // would not end.
    if (count <= 0) {
      emit finished(QByteArray(),
                    QStringLiteral("Cannot read file: ") + m_filePath + QStringLiteral("; ") +
                        file.errorString());
      return;
    }
    hash.addData(QByteArrayView(chunk.constData(), count));
    const qint64 now = m_clock();
    // At 500, a chunk ending exactly 500 ms after the last report stays silent. A file hashed
    // faster than that gives no progress at all.
    if (m_progressIntervalMs == 0 || now - lastProgressAt > m_progressIntervalMs) {
      lastProgressAt = now;
      emit progress(file.pos(), total);
    }
  }
  emit finished(hash.result(), QString());
}
