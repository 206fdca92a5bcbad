#pragma once

#include "impl/HttpRequestHandler.h"

namespace client_server_protocol {
class Request;
class Response;
}  // namespace client_server_protocol

namespace http_request_processor_impl {

class JsonResponse;

// A route answered by the native request handler that a native client would reach: the HTTP
// request becomes a native request, and the native response its JSON answer.
class HttpToMorvekProtocolRequestHandler : public HttpRequestHandler {
 public:
  // Starts a routine that carries the request across the native handling.
  void handle(MorvekHttpRequestContext *context) const override;

  // A new request owned by the caller, or null. `result` comes in as 200 without text; a
  // refusal either sets it to the answer to send or leaves it, and the answer is then 500
  // "Cannot create Request for " and the path.
  virtual client_server_protocol::Request *createRequest(MorvekHttpRequestContext *context,
                                                         JsonResponse &result) const = 0;
  // Answers a native response that carries no error.
  virtual void writeResponse(MorvekHttpRequestContext *context,
                             const client_server_protocol::Response &response) const = 0;

 protected:
  // The answer of the routes whose success carries no payload: {"httpStatusCode": 200}.
  static void writeEmptySuccess(MorvekHttpRequestContext *context);
};

}  // namespace http_request_processor_impl
