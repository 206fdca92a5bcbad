/*
 * The handler keeps its own copy of the request from construction until handle, which needs only
 * the request id from it to address the answer.
 */
#pragma once

#include "RequestHandler.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"

namespace network_message_processor_impl {

// Deletes every crash report.
class DeleteServerCrashReportsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DeleteServerCrashReportsRequestHandler(
      const client_server_protocol::DeleteServerCrashReportsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DeleteServerCrashReportsRequest m_request;
};

}  // namespace network_message_processor_impl
