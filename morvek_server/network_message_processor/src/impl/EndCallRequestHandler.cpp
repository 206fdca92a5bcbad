/*
 * Broadcasts the end of a call to the room's members and then answers the requester. No call state
 * is looked up here; the reason and the caller's id are passed on as the request gave them.
 */
#include "impl/EndCallRequestHandler.h"

#include "MorvekServer.h"
#include "call/CallEndedEvent.h"
#include "call/EndCallResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

EndCallRequestHandler::EndCallRequestHandler(const EndCallRequest &request) : m_request(request) {}

Response *EndCallRequestHandler::handle() {
  m_server->sendToRoomMembers(m_request.roomId(),
                              CallEndedEvent(m_request.roomId(), m_userId,
                                             m_request.callEndReason(), m_request.callerUserId()));
  return new EndCallResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
