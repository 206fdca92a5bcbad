#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class GreenTimer;

// Polls one path and tells when a regular file appears there, goes away or gets a new
// modification time. A directory at the path counts as no file. Lives on one thread.
class FileWatcher : public QObject {
  Q_OBJECT

 public:
  FileWatcher(const QString &path, QObject *parent);

  // Takes effect from the next poll on.
  void setInterval(int milliseconds);

 signals:
  void fileCreated();
  void fileDeleted();
  void fileTouched();
  void fileEitherCreatedOrDeletedOrTouched();

 public slots:
  // One poll.
  void service();

 private:
  GreenTimer *m_timer;
  QString m_path;
  bool m_isFile = false;
  qint64 m_lastModified = -1;
};
