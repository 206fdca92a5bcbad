#pragma once

#include "RequestHandler.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"

namespace network_message_processor_impl {

// The newest crash reports, newest first, each with its file path; unreadable files are
// skipped.
class ServerCrashReportsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ServerCrashReportsRequestHandler(
      const client_server_protocol::ServerCrashReportsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ServerCrashReportsRequest m_request;
};

}  // namespace network_message_processor_impl
