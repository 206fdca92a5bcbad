#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "LogSeverity.h"

class ApplicationLoggerConfigData;

// What the application logger writes and where. The default-constructed value is null; the
// value constructor clamps the file size and count to workable ranges.
class ApplicationLoggerConfig {
 public:
  static constexpr qint64 kMinLogFileSize = 1048576;
  static constexpr qint64 kMaxLogFileSize = 1073741824;
  static constexpr qint32 kMinLogFileCount = 1;
  static constexpr qint32 kMaxLogFileCount = 1024;

  ApplicationLoggerConfig();
  ApplicationLoggerConfig(bool consoleOutputEnabled, bool fileOutputEnabled,
                          LogSeverity maxLogSeverity, qint64 maxLogFileSize,
                          qint32 maxLogFileCount, bool filterEnabled, const QString &filterText,
                          const QString &logsDir);
  ApplicationLoggerConfig(const ApplicationLoggerConfig &other);
  ApplicationLoggerConfig &operator=(const ApplicationLoggerConfig &other);
  ~ApplicationLoggerConfig();

  static const ApplicationLoggerConfig &defaultConfig();

  bool isNull() const;
  bool consoleOutputEnabled() const;
  bool fileOutputEnabled() const;
  LogSeverity maxLogSeverity() const;
  qint64 maxLogFileSize() const;
  qint32 maxLogFileCount() const;
  bool filterEnabled() const;
  QString filterText() const;
  QString logsDir() const;

  // Equal when every member but the null flag is equal.
  bool operator==(const ApplicationLoggerConfig &other) const;
  bool operator!=(const ApplicationLoggerConfig &other) const { return !(*this == other); }

 private:
  QSharedDataPointer<ApplicationLoggerConfigData> d;
};
