/*
 * Offers a scalable video frame to each receiver's quality manager and sends on whatever event the
 * manager fills in. Receivers may therefore get different events for the same frame.
 */
#include "impl/TransmitSvcVideoFrameRequestHandler.h"

#include "SvcVideoQualityManager.h"
#include "UserSession.h"
#include "UtcClock.h"
#include "impl/MediaRelayUtil.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/TransmitSvcVideoFrameResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

TransmitSvcVideoFrameRequestHandler::TransmitSvcVideoFrameRequestHandler(
    const TransmitSvcVideoFrameRequest &request)
    : m_request(request) {}

Response *TransmitSvcVideoFrameRequestHandler::handle() {
  if (UserSession *sender = userSession()) {
    for (UserSession *receiver : videoFrameReceivers(m_server, sender)) {
      // A fresh event per receiver keeps one receiver's result from reaching the next.
      SvcVideoFrameEvent event;
      receiver->svcVideoQualityManager()->relaySvcVideoFrame(sender, m_request.svcVideoFrame(),
                                                             event);
      // An event still null after the call means there is nothing to send to this receiver.
      if (!event.isNull()) {
        sendToEveryConnectionOfSession(m_server, receiver, event);
      }
    }
  }
  return new TransmitSvcVideoFrameResponse(m_request.requestId(), currentUtcMillis());
}

}  // namespace network_message_processor_impl
