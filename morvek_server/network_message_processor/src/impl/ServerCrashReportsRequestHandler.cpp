/*
 * Reads crash report files from the logger's list, last entry first, and returns their texts up to
 * the requested limit.
 */
#include "impl/ServerCrashReportsRequestHandler.h"

#include <QFile>
#include <QFileInfoList>

#include "ApplicationLogger.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsResponse.h"

namespace network_message_processor_impl {

ServerCrashReportsRequestHandler::ServerCrashReportsRequestHandler(
    const client_server_protocol::ServerCrashReportsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *ServerCrashReportsRequestHandler::handle() {
  QStringList reports;
  const QFileInfoList files = ApplicationLogger::instance()->crashReportFileList();
  // The limit counts reports read, not files tried, so an unreadable file takes no place: with
  // files A, B, C, a limit of 2 and C unreadable, the answer is B, A. A limit of 0 gives an empty
  // list.
  for (qsizetype i = files.size() - 1; i >= 0 && reports.size() < m_request.limit(); --i) {
    QFile file(files.at(i).filePath());
    if (file.open(QIODevice::ReadOnly)) {
      reports.append(QStringLiteral("File: ") + files.at(i).filePath() +
                     QStringLiteral("\r\n\r\n") + QString::fromUtf8(file.readAll()));
    }
  }
  return new client_server_protocol::ServerCrashReportsResponse(m_request.requestId(), reports);
}

}  // namespace network_message_processor_impl
