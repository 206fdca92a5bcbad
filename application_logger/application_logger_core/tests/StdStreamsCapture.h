/*
 * Points the two standard descriptors at temporary files and keeps duplicates of the old ones to
 * put back.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

// Sends standard output and standard error into files while it lives.
class StdStreamsCapture {
 public:
  StdStreamsCapture() {
    m_out.open();
    m_err.open();
    // Text buffered earlier would otherwise be written into the files.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(STDOUT_FILENO);
    m_savedErr = dup(STDERR_FILENO);
    dup2(m_out.handle(), STDOUT_FILENO);
    dup2(m_err.handle(), STDERR_FILENO);
  }
  ~StdStreamsCapture() { restore(); }

  void restore() {
    // Restoring sets the saved descriptor to -1, so later calls, including the destructor's, do
    // nothing.
    if (m_savedOut < 0) {
      return;
    }
    // Pushes captured text into the files before the descriptors change back.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, STDOUT_FILENO);
    dup2(m_savedErr, STDERR_FILENO);
    close(m_savedOut);
    close(m_savedErr);
    m_savedOut = m_savedErr = -1;
  }

  // Both end the redirection first.
  QByteArray standardOutput() {
    restore();
    return readAll(m_out);
  }
  QByteArray standardError() {
    restore();
    return readAll(m_err);
  }

 private:
  static QByteArray readAll(QTemporaryFile &file) {
    // A second handle starts reading at the beginning; the first shares its file position with the
    // redirected stream, which has moved on.
    QFile reader(file.fileName());
    reader.open(QIODevice::ReadOnly);
    return reader.readAll();
  }

  QTemporaryFile m_out;
  QTemporaryFile m_err;
  int m_savedOut = -1;
  int m_savedErr = -1;
};
