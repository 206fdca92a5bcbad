/*
 * Triggers a deliberate crash in the thread that the request selects, through the execution
 * monitor.
 */
#include "impl/SimulateServerCrashRequestHandler.h"

#include "ExecutionMonitor.h"
#include "diagnostics/SimulateServerCrashResponse.h"

namespace network_message_processor_impl {

SimulateServerCrashRequestHandler::SimulateServerCrashRequestHandler(
    const client_server_protocol::SimulateServerCrashRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SimulateServerCrashRequestHandler::handle() {
  if (m_request.crashThreadType() == 0) {
    ExecutionMonitor::simulateCrashInCurrentThread();
  } else if (m_request.crashThreadType() == 1) {
    ExecutionMonitor::simulateCrashInWorkerThread();
  }
  // The plain answer for a type that is neither 0 nor 1: with type 2, say, no branch is taken and
  // the server runs on.
  return new client_server_protocol::SimulateServerCrashResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
