/*
 * Passes one screen frame on to the receivers that screenSharingReceivers() picks for the room and
 * the sending session, then acknowledges it.
 */
#include "impl/SendScreenVideoFrameRequestHandler.h"

#include "UserSession.h"
#include "impl/MediaRelayUtil.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

SendScreenVideoFrameRequestHandler::SendScreenVideoFrameRequestHandler(
    const SendScreenVideoFrameRequest &request)
    : m_request(request) {}

Response *SendScreenVideoFrameRequestHandler::handle() {
  // Without a session there is no sender to name in the event, so the frame is dropped; the
  // request is still answered without an error.
  if (UserSession *sender = userSession()) {
    screenSharingReceivers(m_server, m_request.roomId(), sender)
        .sendToClients(ScreenVideoFrameEvent(m_request.roomId(), sender->userId(),
                                             m_request.screenVideoFrameData()));
  }
  return new SendScreenVideoFrameResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
