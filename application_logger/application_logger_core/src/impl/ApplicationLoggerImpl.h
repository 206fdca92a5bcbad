#pragma once

#include <QFile>
#include <QList>
#include <QRecursiveMutex>
#include <functional>

#include "ApplicationLogger.h"
#include "impl/LogFilter.h"

namespace application_logger_impl {

class ApplicationLoggerImpl : public ApplicationLogger {
  Q_OBJECT

 public:
  // Milliseconds since the epoch; stamps events and names log files.
  using Clock = std::function<qint64()>;

  static constexpr qint64 kRecentLinesLimit = 1048576;

  // The process-wide logger: applies the default configuration, without logging it, and
  // installs itself as Qt's message handler until the application object is destroyed.
  ApplicationLoggerImpl();
  // A logger that is not installed and starts with the null configuration; messages reach it
  // only through handleMessage.
  explicit ApplicationLoggerImpl(Clock clock);
  ~ApplicationLoggerImpl() override;

  ApplicationLoggerConfig config() const override;
  void setConfig(const ApplicationLoggerConfig &config) override;
  QString newCrashReportFileName() const override;
  void clearCrashReports() override;
  QString recentLogText(qint32 byteCount) const override;
  QFileInfoList logFileList() const override;
  QFileInfoList crashReportFileList() const override;
  QString logsDirectory() const override;
  QString crashReportsDirectory() const override;

  // Qt sends a message logged inside its message handler straight to standard error; the
  // logger's own messages take this way so that they reach the logger from there too.
  static void logFromLogger(QtMsgType type, const QMessageLogContext &context,
                            const QString &text);

  // Everything the logger does with one Qt message, in the calling thread.
  void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);

 private:
  static void messageHandler(QtMsgType type, const QMessageLogContext &context,
                             const QString &text);
  static void restoreQtHandler();

  void writeToFile(const QByteArray &bytes);
  void openNewLogFile();
  void appendRecentLine(const QByteArray &bytes);

  Clock m_clock;
  mutable QRecursiveMutex m_mutex;
  ApplicationLoggerConfig m_config;
  LogFilter m_filter;
  QList<QByteArray> m_recentLines;
  qint64 m_recentLinesSize = 0;
  QFile m_logFile;
  qint64 m_logFileSize = 0;
};

}  // namespace application_logger_impl
