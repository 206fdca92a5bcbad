/*
 * Relays a video frame to all receivers of the sender's session and then confirms the request.
 * Without a session nothing is relayed, but the response is still returned.
 */
#include "impl/TransmitVideoFrameRequestHandler.h"

#include "UserSession.h"
#include "impl/MediaRelayUtil.h"
#include "video/TransmitVideoFrameResponse.h"
#include "video/VideoFrameEvent.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

TransmitVideoFrameRequestHandler::TransmitVideoFrameRequestHandler(
    const TransmitVideoFrameRequest &request)
    : m_request(request) {}

Response *TransmitVideoFrameRequestHandler::handle() {
  if (UserSession *sender = userSession()) {
    // Built once outside the loop, since every receiver gets the same content.
    const VideoFrameEvent event(sender->userId(), m_request.videoFrame());
    for (UserSession *receiver : videoFrameReceivers(m_server, sender)) {
      sendToEveryConnectionOfSession(m_server, receiver, event);
    }
  }
  return new TransmitVideoFrameResponse(m_request.requestId());
}

}  // namespace network_message_processor_impl
