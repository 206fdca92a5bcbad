/*
 * Declares a handler that overrides handle() itself, since its answer needs no protocol request in
 * between.
 */
#pragma once

#include "impl/HttpRequestHandler.h"

namespace http_request_processor_impl {

// GET ^/api/v1/status$
class GetStatusJsonRequestHandler : public HttpRequestHandler {
 public:
  const HttpRoute &route() const override;
  void handle(MorvekHttpRequestContext *context) const override;
};

}  // namespace http_request_processor_impl
