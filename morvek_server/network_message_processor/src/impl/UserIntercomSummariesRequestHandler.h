#pragma once

#include "RequestHandler.h"
#include "user_intercom/UserIntercomSummariesRequest.h"

namespace network_message_processor_impl {

// Lists the merged intercom summary of every user who shares a room with the requester, the
// requester included.
class UserIntercomSummariesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserIntercomSummariesRequestHandler(const client_server_protocol::UserIntercomSummariesRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserIntercomSummariesRequest m_request;
};

}  // namespace network_message_processor_impl
