#pragma once

#include "RequestHandler.h"
#include "diagnostics/SimulateServerCrashRequest.h"

namespace network_message_processor_impl {

// Crashes the main thread (type 0) or a worker thread (type 1) so that crash reporting can be
// tried; the execution monitor writes the report and ends the process. Other types do nothing.
class SimulateServerCrashRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SimulateServerCrashRequestHandler(
      const client_server_protocol::SimulateServerCrashRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SimulateServerCrashRequest m_request;
};

}  // namespace network_message_processor_impl
