#pragma once

#include "RequestHandler.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"

namespace network_message_processor_impl {

// Stores the session's intercom choices, narrowed to the rooms where the user holds the
// matching intercom right.
class SetUserIntercomSummaryRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserIntercomSummaryRequestHandler(const client_server_protocol::SetUserIntercomSummaryRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserIntercomSummaryRequest m_request;
};

}  // namespace network_message_processor_impl
