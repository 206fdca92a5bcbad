#pragma once

#include <QFileInfoList>
#include <QObject>
#include <QString>

#include "ApplicationLoggerConfig.h"
#include "LogEvent.h"

// The process-wide receiver of Qt's log messages: writes each one as a line to the console,
// the rolling log files and the store of recent lines, and turns critical messages of the
// "crash" category into crash report files.
class ApplicationLogger : public QObject {
  Q_OBJECT

 public:
  // Created on the first call, installed as Qt's message handler, destroyed at exit.
  static ApplicationLogger *instance();

  virtual ApplicationLoggerConfig config() const = 0;
  virtual void setConfig(const ApplicationLoggerConfig &config) = 0;
  // Name only, no directory.
  virtual QString newCrashReportFileName() const = 0;
  virtual void clearCrashReports() = 0;
  // The first `byteCount` bytes of the recent lines; all of them when negative.
  virtual QString recentLogText(qint32 byteCount) const = 0;
  // Oldest first.
  virtual QFileInfoList logFileList() const = 0;
  // Oldest first.
  virtual QFileInfoList crashReportFileList() const = 0;
  virtual QString logsDirectory() const = 0;
  virtual QString crashReportsDirectory() const = 0;

 signals:
  // Emitted in the logging thread while the logger's mutex is held.
  void logEvent(const LogEvent &event);

 protected:
  explicit ApplicationLogger(QObject *parent = nullptr) : QObject(parent) {}
};
