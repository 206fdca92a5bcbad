/*
 * Passes a viewer's wish for a new key frame on to the connections of the user who publishes the
 * screen, and answers the viewer.
 */
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"

#include "TcpConnectionLookUps.h"
#include "impl/MediaRelayUtil.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

KeyFrameForScreenSharingRequiredRequestHandler::KeyFrameForScreenSharingRequiredRequestHandler(
    const KeyFrameForScreenSharingRequiredRequest &request)
    : m_request(request) {}

Response *KeyFrameForScreenSharingRequiredRequestHandler::handle() {
  // The event goes out only if the named publisher is a member of the named room. Otherwise
  // nothing is sent, and the requester gets the same answer without an error.
  if (isRoomMember(m_server, m_request.roomId(), m_request.screenPublisherUserId())) {
    tcpConnectionsByUserId(m_server, m_request.screenPublisherUserId())
        .sendToClients(KeyFrameForScreenSharingRequiredEvent(m_request.roomId()));
  }
  return new KeyFrameForScreenSharingRequiredResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
