/*
 * Overrides the route and the writing of the answer, and takes the rest from the chart handler it
 * derives from.
 */
#pragma once

#include "impl/handlers/UsersToRoomsChartJsonRequestHandler.h"

namespace http_request_processor_impl {

// GET ^/api/v1/users$
class GetUsersJsonRequestHandler : public UsersToRoomsChartJsonRequestHandler {
 public:
  const HttpRoute &route() const override;
  void writeResponse(MorvekHttpRequestContext *context,
                     const client_server_protocol::Response &response) const override;
};

}  // namespace http_request_processor_impl
