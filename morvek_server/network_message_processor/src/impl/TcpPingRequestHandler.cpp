/*
 * Answers a ping with the client's own timestamp beside the server's UTC time and adds the
 * reported round trip to the session's ping series. The response is built first and returned on
 * every path, so a missing connection or session costs only the sample.
 */
#include "impl/TcpPingRequestHandler.h"

#include <QDebug>

#include "MorvekServer.h"
#include "PingTimeSeries.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UtcClock.h"
#include "diagnostics/ping/TcpPingResponse.h"

using client_server_protocol::Response;
using client_server_protocol::TcpPingRequest;
using client_server_protocol::TcpPingResponse;

namespace network_message_processor_impl {
namespace {

void appendRoundTrip(UserSession *session, qint64 roundTripTimeInMillis) {
  session->pingTimes().append(roundTripTimeInMillis);
}

}  // namespace

TcpPingRequestHandler::TcpPingRequestHandler(const TcpPingRequest &request)
    : m_request(request) {}

Response *TcpPingRequestHandler::handle() {
  // The clock is read before the session look-up, so time spent there does not shift the stamp.
  auto *response = new TcpPingResponse(m_request.requestId(),
                                       m_request.clientTimestampUtcInMillis(), currentUtcMillis());
  const TcpConnection *connection = tcpConnection();
  // A connection without a session id is an expected case and is not logged, unlike an id that the
  // pool does not know.
  if (connection == nullptr || connection->userSessionId().isEmpty()) {
    return response;
  }
  const QByteArray &userSessionId = connection->userSessionId();
  UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
  if (session != nullptr) {
    // The value belongs to an earlier ping, since the client can measure this one only after the
    // response arrives.
    appendRoundTrip(session, m_request.previousRoundTripTimeInMillis());
  } else {
    // The id is the client's bearer credential; only its hash may reach the log.
    qCritical().noquote() << "UserSession not found by userSessionId="
                          << QString::fromLatin1(
                                 client_server_protocol::computeUserSessionIdHash(userSessionId)
                                     .toHex());
  }
  return response;
}

}  // namespace network_message_processor_impl
