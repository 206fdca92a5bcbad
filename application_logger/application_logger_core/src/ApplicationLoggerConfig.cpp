/*
 * Implements the logger settings as a value class over implicitly shared data. The value
 * constructor fills a fresh data object, limiting file size and count on the way; afterwards the
 * getters only read it. With no setters, changing a setting means building a new value.
 */
#include "ApplicationLoggerConfig.h"

#include <QSharedData>
#include <algorithm>

// The initial values describe the null configuration: both outputs off and a file size and count
// of 0, which the value constructor can never produce.
class ApplicationLoggerConfigData : public QSharedData {
 public:
  bool m_isNull = true;
  bool m_consoleOutputEnabled = false;
  bool m_fileOutputEnabled = false;
  LogSeverity m_maxLogSeverity = LogSeverity::Critical;
  qint64 m_maxLogFileSize = 0;
  qint32 m_maxLogFileCount = 0;
  bool m_filterEnabled = false;
  QString m_filterText;
  QString m_logsDir;
};

ApplicationLoggerConfig::ApplicationLoggerConfig() : d(new ApplicationLoggerConfigData) {}

ApplicationLoggerConfig::ApplicationLoggerConfig(bool consoleOutputEnabled, bool fileOutputEnabled,
                                                 LogSeverity maxLogSeverity, qint64 maxLogFileSize,
                                                 qint32 maxLogFileCount, bool filterEnabled,
                                                 const QString &filterText,
                                                 const QString &logsDir)
    : d(new ApplicationLoggerConfigData) {
  d->m_isNull = false;
  d->m_consoleOutputEnabled = consoleOutputEnabled;
  d->m_fileOutputEnabled = fileOutputEnabled;
  d->m_maxLogSeverity = maxLogSeverity;
  // Out-of-range sizes are corrected silently: 0 becomes 1048576 and 2147483648 becomes
  // 1073741824.
  d->m_maxLogFileSize = std::clamp(maxLogFileSize, kMinLogFileSize, kMaxLogFileSize);
  // Likewise 0 files become 1 and 5000 become 1024.
  d->m_maxLogFileCount = std::clamp(maxLogFileCount, kMinLogFileCount, kMaxLogFileCount);
  d->m_filterEnabled = filterEnabled;
  d->m_filterText = filterText;
  d->m_logsDir = logsDir;
}

// The copy operations and the destructor are defaulted here, not in the header, because
// QSharedDataPointer needs the complete data class to copy or delete it, and the header only
// declares its name.
ApplicationLoggerConfig::ApplicationLoggerConfig(const ApplicationLoggerConfig &other) = default;
ApplicationLoggerConfig &ApplicationLoggerConfig::operator=(const ApplicationLoggerConfig &other) =
    default;
ApplicationLoggerConfig::~ApplicationLoggerConfig() = default;

// The size given is exactly the lower limit, so clamping leaves it as it is. The returned
// reference stays valid until static objects are destroyed at exit.
const ApplicationLoggerConfig &ApplicationLoggerConfig::defaultConfig() {
  static const ApplicationLoggerConfig config(true, true, LogSeverity::Debug, 1048576, 10, false,
                                              QString(), QString());
  return config;
}

// Access through a const QSharedDataPointer does not detach, so reading a copy never duplicates
// the data.
bool ApplicationLoggerConfig::isNull() const { return d->m_isNull; }
bool ApplicationLoggerConfig::consoleOutputEnabled() const { return d->m_consoleOutputEnabled; }
bool ApplicationLoggerConfig::fileOutputEnabled() const { return d->m_fileOutputEnabled; }
LogSeverity ApplicationLoggerConfig::maxLogSeverity() const { return d->m_maxLogSeverity; }
qint64 ApplicationLoggerConfig::maxLogFileSize() const { return d->m_maxLogFileSize; }
qint32 ApplicationLoggerConfig::maxLogFileCount() const { return d->m_maxLogFileCount; }
bool ApplicationLoggerConfig::filterEnabled() const { return d->m_filterEnabled; }
QString ApplicationLoggerConfig::filterText() const { return d->m_filterText; }
QString ApplicationLoggerConfig::logsDir() const { return d->m_logsDir; }

// Two null values are equal. A null value still never equals a value-constructed one, because its
// file size of 0 lies below the smallest clamped size.
bool ApplicationLoggerConfig::operator==(const ApplicationLoggerConfig &other) const {
  return d->m_consoleOutputEnabled == other.d->m_consoleOutputEnabled &&
         d->m_fileOutputEnabled == other.d->m_fileOutputEnabled &&
         d->m_maxLogSeverity == other.d->m_maxLogSeverity &&
         d->m_maxLogFileSize == other.d->m_maxLogFileSize &&
         d->m_maxLogFileCount == other.d->m_maxLogFileCount &&
         d->m_filterEnabled == other.d->m_filterEnabled &&
         d->m_filterText == other.d->m_filterText && d->m_logsDir == other.d->m_logsDir;
}
