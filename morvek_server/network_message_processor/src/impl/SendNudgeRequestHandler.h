#pragma once

#include <QtGlobal>

#include "RequestHandler.h"
#include "nudge/SendNudgeRequest.h"

namespace network_message_processor_impl {

// Nudges the requested members of the room on their connections and by push.
class SendNudgeRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SendNudgeRequestHandler(const client_server_protocol::SendNudgeRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SendNudgeRequest m_request;
};

}  // namespace network_message_processor_impl
