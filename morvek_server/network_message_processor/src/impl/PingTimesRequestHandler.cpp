/*
 * Answers a ping times request by copying the tail of each peer session's series into one
 * response, with no connection check.
 */
#include "impl/PingTimesRequestHandler.h"

#include "PingTimeSeries.h"
#include "PingTimes.h"
#include "UserSession.h"
#include "diagnostics/ping/PingTimesResponse.h"
#include "impl/PingPeerSessions.h"

namespace network_message_processor_impl {

PingTimesRequestHandler::PingTimesRequestHandler(
    const client_server_protocol::PingTimesRequest &request)
    : m_request(request) {}

client_server_protocol::Response *PingTimesRequestHandler::handle() {
  PingTimes pingTimes;
  for (UserSession *session : sessionsOfPingPeers(m_server, m_userId)) {
    // A negative count from the request is raised to 0, so -5 asks for the last 0 times; positive
    // counts pass unchanged, with no upper limit here.
    pingTimes.insert(session->userId(),
                     session->pingTimes().last(qMax(0, m_request.maxPingTimesCount())));
  }
  return new client_server_protocol::PingTimesResponse(m_request.requestId(), pingTimes);
}

}  // namespace network_message_processor_impl
