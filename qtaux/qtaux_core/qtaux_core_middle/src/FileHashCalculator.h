#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

// Computes the SHA-1 of a file on the global thread pool and delivers it on this object's
// thread, then deletes itself. Deleting it earlier cancels the work, and no signal follows.
class FileHashCalculator : public QObject {
  Q_OBJECT

 public:
  FileHashCalculator(const QString &filePath, QObject *parent);
  ~FileHashCalculator() override;

  // Before the start; `progress` comes at most this often (500 ms unless set), every chunk
  // for 0.
  void setProgressInterval(qint64 milliseconds) { m_progressIntervalMs = milliseconds; }
  // Once per object; a second call is logged and ignored.
  void startAndDeleteWhenFinished();

 signals:
  void progress(qint64 bytesProcessed, qint64 bytesTotal);
  // The raw 20-byte digest and an empty error, or an empty result and the error text.
  void finished(const QByteArray &result, const QString &errorString);

 private:
  const QString m_filePath;
  qint64 m_progressIntervalMs = 500;
  qint64 m_taskId = -1;
};
