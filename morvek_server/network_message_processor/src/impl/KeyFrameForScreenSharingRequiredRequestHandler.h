/*
 * Declares the handler that relays key frame requests in a room; it answers directly from
 * handle().
 */
#pragma once

#include "RequestHandler.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"

namespace network_message_processor_impl {

// Asks the screen publisher's sessions for a key frame.
class KeyFrameForScreenSharingRequiredRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit KeyFrameForScreenSharingRequiredRequestHandler(const client_server_protocol::KeyFrameForScreenSharingRequiredRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // An own copy, so the handler does not depend on the lifetime of the request it was made from.
  const client_server_protocol::KeyFrameForScreenSharingRequiredRequest m_request;
};

}  // namespace network_message_processor_impl
