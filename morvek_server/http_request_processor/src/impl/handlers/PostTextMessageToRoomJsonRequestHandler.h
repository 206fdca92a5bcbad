/*
 * Declares a bridged handler that turns a message post into a native request and answers it with
 * an empty success.
 */
#pragma once

#include "impl/HttpToMorvekProtocolRequestHandler.h"

namespace http_request_processor_impl {

// POST ^/api/v1/rooms/\d+/messages$
class PostTextMessageToRoomJsonRequestHandler : public HttpToMorvekProtocolRequestHandler {
 public:
  const HttpRoute &route() const override;
  // Returns null when the path's id or the body cannot be used.
  client_server_protocol::Request *createRequest(MorvekHttpRequestContext *context,
                                                 JsonResponse &result) const override;
  void writeResponse(MorvekHttpRequestContext *context,
                     const client_server_protocol::Response &response) const override;
};

}  // namespace http_request_processor_impl
