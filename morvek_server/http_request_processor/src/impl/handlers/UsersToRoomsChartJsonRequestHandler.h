#pragma once

#include "impl/HttpToMorvekProtocolRequestHandler.h"

namespace http_request_processor_impl {

// The routes answered from the requesting user's full users-to-rooms chart.
class UsersToRoomsChartJsonRequestHandler : public HttpToMorvekProtocolRequestHandler {
 public:
  // With an empty checksum, which no chart has, so the native handler always sends the chart.
  client_server_protocol::Request *createRequest(MorvekHttpRequestContext *context,
                                                 JsonResponse &result) const override;
};

}  // namespace http_request_processor_impl
