#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"

namespace network_message_processor_impl {

// Builds the requester's chart on the main thread; its digest is compared on the thread pool,
// and the answer comes back through finalize on the main thread.
class UsersToRoomsChartRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UsersToRoomsChartRequestHandler(
      const client_server_protocol::UsersToRoomsChartRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  const client_server_protocol::UsersToRoomsChartRequest m_request;
};

}  // namespace network_message_processor_impl
