/*
 * Empties the crash reports through the shared logger instance; the server's engine takes no part
 * in it.
 */
#include "impl/DeleteServerCrashReportsRequestHandler.h"

#include "ApplicationLogger.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsResponse.h"

namespace network_message_processor_impl {

DeleteServerCrashReportsRequestHandler::DeleteServerCrashReportsRequestHandler(
    const client_server_protocol::DeleteServerCrashReportsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *DeleteServerCrashReportsRequestHandler::handle() {
  // No result is taken from this call, so the answer carries no error even when there was nothing
  // to clear.
  ApplicationLogger::instance()->clearCrashReports();
  return new client_server_protocol::DeleteServerCrashReportsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
