/*
 * Answers a ping score request by walking the sessions of the requester's room peers and scoring
 * those that still have a TCP connection.
 */
#include "impl/PingScoresRequestHandler.h"

#include "MorvekServer.h"
#include "PingTimeSeries.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "diagnostics/ping/PingScoresResponse.h"
#include "impl/PingPeerSessions.h"

namespace network_message_processor_impl {

PingScoresRequestHandler::PingScoresRequestHandler(
    const client_server_protocol::PingScoresRequest &request)
    : m_request(request) {}

client_server_protocol::Response *PingScoresRequestHandler::handle() {
  // A multimap keeps one entry per session: a user with two connected sessions gets two scores
  // under the same user id, where a plain map would keep one.
  QMultiMap<qint64, PingScore> scores;
  for (UserSession *session : sessionsOfPingPeers(m_server, m_userId)) {
    if (!m_server->tcpConnectionPool()
             ->connectionsByUserSessionId(session->userSessionId())
             .isEmpty()) {
      scores.insert(session->userId(), session->pingTimes().score());
    }
  }
  return new client_server_protocol::PingScoresResponse(m_request.requestId(), scores);
}

}  // namespace network_message_processor_impl
