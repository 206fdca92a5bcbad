/*
 * Announces an accepted call to the other clients concerned and then answers the one that
 * accepted. Caller and callee connections get the same event, and the response reports success
 * whether or not anyone was there to receive it.
 */
#include "impl/AcceptCallRequestHandler.h"

#include "TcpConnectionLookUps.h"
#include "call/AcceptCallResponse.h"
#include "call/CallAcceptedEvent.h"
#include "impl/MediaRelayUtil.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

AcceptCallRequestHandler::AcceptCallRequestHandler(const AcceptCallRequest &request)
    : m_request(request) {}

Response *AcceptCallRequestHandler::handle() {
  const CallAcceptedEvent event(m_request.roomId(), m_userId, m_request.callerUserId());
  // The call was rung inside the room, so a caller outside it has nothing to hear.
  if (isRoomMember(m_server, m_request.roomId(), m_request.callerUserId())) {
    tcpConnectionsByUserId(m_server, m_request.callerUserId()).sendToClients(event);
  }
  TcpConnectionList calleeConnections = tcpConnectionsByUserId(m_server, m_userId);
  // The accepting connection learns the outcome from the response, so it gets no event.
  calleeConnections.removeAll(tcpConnection());
  calleeConnections.sendToClients(event);
  return new AcceptCallResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
