/*
 * Gathers the health probe's result, the application version, the uptime and the current
 * connection and session counts into one response.
 */
#include "impl/ServerHealthRequestHandler.h"

#include <QCoreApplication>

#include "MonotonicClock.h"
#include "MorvekServer.h"
#include "MorvekServerHealthProbe.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"
#include "diagnostics/server_health/ServerHealthResponse.h"
#include "impl/HandshakeRequestHandler.h"

namespace network_message_processor_impl {

ServerHealthRequestHandler::ServerHealthRequestHandler(
    const client_server_protocol::ServerHealthRequest &request)
    : m_request(request) {}

client_server_protocol::Response *ServerHealthRequestHandler::handle() {
  // kServerProtocolVersion is passed twice because both ends of the protocol range are the same
  // version. The uptime is a difference of monotonic readings, so startTimeInMillis() must come
  // from the same clock: started at 5000 and now at 65000 gives 60000 ms.
  return new client_server_protocol::ServerHealthResponse(
      m_request.requestId(), m_server->healthProbe()->serverHealth(),
      QCoreApplication::applicationVersion(), kServerProtocolVersion, kServerProtocolVersion,
      currentMonotonicMillis() - m_server->startTimeInMillis(),
      qint32(m_server->tcpConnectionPool()->connectionCount()),
      qint32(m_server->userSessionPool()->userSessionCount()));
}

}  // namespace network_message_processor_impl
