/*
 * Compares the path's present state with the remembered one on each timer tick and emits a
 * specific signal followed by the general one. A file replaced between two polls shows as touched,
 * if its time differs, and not as deleted and created.
 */
#include "FileWatcher.h"

#include <QDateTime>
#include <QFileInfo>

#include "GreenTimer.h"

namespace {

struct FileState {
  bool m_isFile = false;
  qint64 m_lastModified = -1;
};

FileState currentState(const QString &path) {
  QFileInfo info(path);
  info.setCaching(false);
  if (!info.isFile()) {
    return {};
  }
  return {true, info.lastModified().toMSecsSinceEpoch()};
}

}  // namespace

FileWatcher::FileWatcher(const QString &path, QObject *parent)
    : QObject(parent), m_timer(new GreenTimer(this)), m_path(path) {
  // Taken as the baseline without a signal, so a file already there is not reported as created.
  const FileState state = currentState(m_path);
  m_isFile = state.m_isFile;
  m_lastModified = state.m_lastModified;
  connect(m_timer, &GreenTimer::timeout, this, &FileWatcher::service);
  m_timer->setInterval(1000);
  m_timer->start();
}

void FileWatcher::setInterval(int milliseconds) { m_timer->setInterval(milliseconds); }

void FileWatcher::service() {
  const FileState state = currentState(m_path);
  if (m_isFile && state.m_isFile) {
    // Any difference counts, including a change to an older time.
    if (state.m_lastModified != m_lastModified) {
      m_lastModified = state.m_lastModified;
      emit fileTouched();
      emit fileEitherCreatedOrDeletedOrTouched();
    }
  } else if (m_isFile) {
    // The new state is stored before the signals, so a handler that calls service again does not
    // report the same change twice.
    m_isFile = false;
    m_lastModified = -1;
    emit fileDeleted();
    emit fileEitherCreatedOrDeletedOrTouched();
  } else if (state.m_isFile) {
    m_isFile = true;
    m_lastModified = state.m_lastModified;
    emit fileCreated();
    emit fileEitherCreatedOrDeletedOrTouched();
  }
}
