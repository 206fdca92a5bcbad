#pragma once

#include "impl/HttpRequestRoutine.h"

namespace http_request_processor_impl {

// The bridge of every HttpToMorvekProtocolRequestHandler: builds the native request, runs it
// through the native handler after the permission check and answers from its response.
class HttpToMorvekProtocolRequestRoutine : public HttpRequestRoutine {
  Q_OBJECT

 public:
  using HttpRequestRoutine::HttpRequestRoutine;

  void start() override;

 protected:
  void onNativeResponse(client_server_protocol::Response *response) override;
  void onNoNativeResponse() override;
};

}  // namespace http_request_processor_impl
