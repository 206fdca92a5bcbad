/*
 * Takes Qt messages, turns each into one formatted line and passes the kept ones to the console, a
 * rolling log file, a bounded in-memory store and the logEvent signal. The instance built without
 * a clock installs itself; Qt then calls the static messageHandler, which forwards to
 * handleMessage. Configuration, filter, store and file state share one recursive mutex, because
 * setConfig logs while it holds the lock and those lines can come back on the same thread.
 */
#include "impl/ApplicationLoggerImpl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "impl/CrashReportUtil.h"

namespace application_logger_impl {
namespace {

// Set only by the constructor that installs the handler, so a logger built with its own clock
// never receives Qt's messages.
std::atomic<ApplicationLoggerImpl *> g_installed{nullptr};
std::atomic<QtMessageHandler> g_previousHandler{nullptr};
// Counts messageHandler calls in progress on this thread; per thread, because Qt's bypass for
// nested messages also concerns just the thread that is inside the handler.
thread_local int t_handlerDepth = 0;

qint64 systemClock() { return QDateTime::currentMSecsSinceEpoch(); }

QString createdDirectory(const QString &path) {
  const QString native = QDir::toNativeSeparators(path);
  // An empty path must fail here, since QDir would take it for the working directory and report
  // success.
  if (!native.isEmpty() && makeOwnerOnlyPath(native)) {
    return QDir::toNativeSeparators(QDir(native).absolutePath());
  }
  return QString();
}

}  // namespace

ApplicationLoggerImpl::ApplicationLoggerImpl() : m_clock(&systemClock) {
  qRegisterMetaType<LogEvent>("LogEvent");
  // Applied without the lines that tell where the logger writes: a program that configures its
  // logger tells that once it has, and default lines before would contradict its own (they
  // would also reach the console in Qt's form, and make the default logs directory).
  m_config = ApplicationLoggerConfig::defaultConfig();
  m_filter = LogFilter::fromText(m_config.filterText());
  // Stored before the handler is installed, so the first message that arrives already finds its
  // logger.
  g_installed.store(this);
  g_previousHandler.store(qInstallMessageHandler(&ApplicationLoggerImpl::messageHandler));
  qAddPostRoutine(&ApplicationLoggerImpl::restoreQtHandler);
}

ApplicationLoggerImpl::ApplicationLoggerImpl(Clock clock) : m_clock(std::move(clock)) {
  qRegisterMetaType<LogEvent>("LogEvent");
}

ApplicationLoggerImpl::~ApplicationLoggerImpl() {
  ApplicationLoggerImpl *self = this;
  // Only the installed instance gives the handler back. A failed exchange overwrites its first
  // argument, hence the local copy of this.
  if (g_installed.compare_exchange_strong(self, nullptr)) {
    restoreQtHandler();
  }
}

void ApplicationLoggerImpl::messageHandler(QtMsgType type, const QMessageLogContext &context,
                                           const QString &text) {
  ApplicationLoggerImpl *logger = g_installed.load();
  if (logger != nullptr) {
    ++t_handlerDepth;
    logger->handleMessage(type, context, text);
    --t_handlerDepth;
    return;
  }
  // Messages that still arrive after the logger is gone go to the handler that was active before
  // it.
  const QtMessageHandler previous = g_previousHandler.load();
  if (previous != nullptr) {
    previous(type, context, text);
  }
}

// Inside the handler this calls handleMessage directly; elsewhere it takes Qt's normal route, so a
// handler installed over ours, such as a test's capture, sees the message too.
void ApplicationLoggerImpl::logFromLogger(QtMsgType type, const QMessageLogContext &context,
                                          const QString &text) {
  ApplicationLoggerImpl *logger = g_installed.load();
  if (t_handlerDepth > 0 && logger != nullptr) {
    logger->handleMessage(type, context, text);
    return;
  }
  qt_message_output(type, context, text);
}

void ApplicationLoggerImpl::restoreQtHandler() {
  // Leave a handler that was installed over ours (a test's capture) in place.
  const QtMessageHandler current = qInstallMessageHandler(nullptr);
  if (current != &ApplicationLoggerImpl::messageHandler) {
    qInstallMessageHandler(current);
  }
}

ApplicationLoggerConfig ApplicationLoggerImpl::config() const {
  QMutexLocker lock(&m_mutex);
  return m_config;
}

void ApplicationLoggerImpl::setConfig(const ApplicationLoggerConfig &config) {
  QMutexLocker lock(&m_mutex);
  // An equal configuration returns early: no filter is rebuilt and no line is logged.
  if (config == m_config) {
    return;
  }
  m_config = config;
  m_filter = LogFilter::fromText(config.filterText());
  // Logged after the new values are stored, so the new configuration already decides where these
  // lines go.
  qInfo() << "Logs write to a log files are: "
          << (config.fileOutputEnabled() ? "ENABLED" : "DISABLED");
  if (config.fileOutputEnabled()) {
    // Asking for the directory also creates it, so it exists before the first line is written.
    qInfo() << "Current Logs directory: " << logsDirectory();
  }
  qInfo() << "Current Crash Reports directory: " << crashReportsDirectory();
}

QString ApplicationLoggerImpl::newCrashReportFileName() const {
  return CrashReportUtil::newCrashReportFileName();
}

void ApplicationLoggerImpl::clearCrashReports() { CrashReportUtil::clearCrashReports(); }

QString ApplicationLoggerImpl::recentLogText(qint32 byteCount) const {
  QMutexLocker lock(&m_mutex);
  QByteArray joined;
  joined.reserve(m_recentLinesSize);
  for (const QByteArray &line : m_recentLines) {
    joined += line;
  }
  // The count is in UTF-8 bytes and keeps the oldest part of the store; a negative count returns
  // everything, and 0 returns an empty text.
  if (byteCount >= 0 && byteCount < joined.size()) {
    joined.truncate(byteCount);
  }
  return QString::fromUtf8(joined);
}

QFileInfoList ApplicationLoggerImpl::logFileList() const {
  QMutexLocker lock(&m_mutex);
  return logFilesOldestFirst(logsDirectory());
}

QFileInfoList ApplicationLoggerImpl::crashReportFileList() const {
  QMutexLocker lock(&m_mutex);
  return CrashReportUtil::crashReportFileList();
}

// Tries the configured directory, then "/logs" in the data location, then the working directory.
// The first two are created on the way, so even a const call can change the disk.
QString ApplicationLoggerImpl::logsDirectory() const {
  QMutexLocker lock(&m_mutex);
  if (!m_config.logsDir().isEmpty()) {
    const QString configured = createdDirectory(m_config.logsDir());
    if (!configured.isEmpty()) {
      return configured;
    }
  }
  const QString fallback = createdDirectory(
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/logs"));
  return !fallback.isEmpty() ? fallback : QDir::toNativeSeparators(QDir::currentPath());
}

QString ApplicationLoggerImpl::crashReportsDirectory() const {
  return CrashReportUtil::crashReportsDirectory();
}

void ApplicationLoggerImpl::handleMessage(QtMsgType type, const QMessageLogContext &context,
                                          const QString &text) {
  // Runs before the severity and filter checks, so a crash is reported even when its line is
  // dropped below. The category may be null and must be tested before strcmp.
  if (type == QtCriticalMsg && context.category != nullptr &&
      std::strcmp(context.category, "crash") == 0) {
    CrashReportUtil::handle(text);
  }
  const LogEvent event = LogEvent::fromQtMessage(type, context, text, m_clock());

  QMutexLocker lock(&m_mutex);
  // A larger number is a milder severity: with the limit at Warning, Info and Debug stop here.
  if (event.severity().intValue() > m_config.maxLogSeverity().intValue()) {
    return;
  }
  // An enabled filter that holds no patterns matches nothing and so drops every line.
  if (m_config.filterEnabled() && !m_filter.matches(event.shortMethodName())) {
    return;
  }
  const QByteArray bytes = event.formattedLine() + "\r\n";
  if (m_config.consoleOutputEnabled()) {
    if (event.severity().intValue() <= LogSeverity::Warning) {
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    } else {
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
      // Standard output may be buffered; the flush makes the line visible at once.
      std::fflush(stdout);
    }
  }
  if (m_config.fileOutputEnabled()) {
    writeToFile(bytes);
  }
  appendRecentLine(bytes);
  // Directly connected slots run under the lock. They may call the logger from this thread, but
  // must not wait for another thread that logs.
  emit logEvent(event);
}

void ApplicationLoggerImpl::writeToFile(const QByteArray &bytes) {
  // Checked before the write and with ">", so a file can pass the limit by its last line: at
  // exactly 1048576 bytes it still takes one more.
  if (m_logFile.isOpen() && m_logFileSize > m_config.maxLogFileSize()) {
    m_logFile.close();
  }
  if (!m_logFile.isOpen()) {
    openNewLogFile();
    // The line is lost to the file only; the next line tries again, with a name from the clock at
    // that time.
    if (!m_logFile.isOpen()) {
      return;
    }
  }
  const qint64 written = m_logFile.write(bytes);
  // Closing after a failed write makes the next line start a new file.
  if (written <= 0) {
    m_logFile.close();
    return;
  }
  m_logFileSize += written;
}

void ApplicationLoggerImpl::openNewLogFile() {
  const QString name =
      QDateTime::fromMSecsSinceEpoch(m_clock(), Qt::LocalTime)
          .toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) +
      QStringLiteral(".log");
  const QString directory = logsDirectory();
  m_logFile.setFileName(
      QDir::toNativeSeparators(QDir(directory).absolutePath() + u'/' + name));
  // NewOnly makes an existing name fail instead of overwriting that file, and Unbuffered hands
  // each line to the system at once, so it outlives a crash of the program.
  if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                      kOwnerOnlyFile)) {
    return;
  }
  m_logFileSize = 0;
  // Listed after the open, so the new file counts: with a limit of 3 and three older files, one is
  // deleted.
  QFileInfoList files = logFilesOldestFirst(directory);
  const QString openPath = QFileInfo(m_logFile.fileName()).absoluteFilePath();
  while (files.size() > m_config.maxLogFileCount()) {
    const QFileInfo oldest = files.takeFirst();
    // A clock set back can make the new file look oldest; deleting it would lose the log.
    if (oldest.absoluteFilePath() == openPath) {
      files.append(oldest);
      // When only the open file is left, moving it to the end again would loop forever.
      if (files.size() == 1) {
        break;
      }
      continue;
    }
    // The entry has already left the list, so a file that cannot be deleted does not stall the
    // loop.
    QFile::remove(oldest.absoluteFilePath());
  }
}

void ApplicationLoggerImpl::appendRecentLine(const QByteArray &bytes) {
  m_recentLines.append(bytes);
  m_recentLinesSize += bytes.size();
  // Drops whole lines from the oldest end; a single line above the limit removes itself too.
  while (m_recentLinesSize > kRecentLinesLimit && !m_recentLines.isEmpty()) {
    m_recentLinesSize -= m_recentLines.takeFirst().size();
  }
}

}  // namespace application_logger_impl
