#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

#include "SmartRunnable.h"

// The pool task behind FileHashCalculator: the SHA-1 of one file read in 10 MiB chunks, with
// progress at most every 500 ms unless set otherwise. Cancelled, it stops at its next chunk
// without a signal.
class FileHashCalculatorTask : public QObject, public SmartRunnable {
  Q_OBJECT

 public:
  explicit FileHashCalculatorTask(const QString &filePath);

  // Milliseconds of a monotonic clock for the progress throttle; a steady clock by default.
  void setClock(std::function<qint64()> clock);
  // Before the task runs; 0 reports every chunk.
  void setProgressInterval(qint64 milliseconds) { m_progressIntervalMs = milliseconds; }

 signals:
  void progress(qint64 bytesProcessed, qint64 bytesTotal);
  // The raw 20-byte digest and an empty error, or an empty result and the error text.
  void finished(const QByteArray &result, const QString &errorString);

 protected:
  void runTask() override;

 private:
  const QString m_filePath;
  std::function<qint64()> m_clock;
  qint64 m_progressIntervalMs;
};
