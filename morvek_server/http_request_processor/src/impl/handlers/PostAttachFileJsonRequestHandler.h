/*
 * Declares a handler that overrides handle() itself, as the answer comes from a creation routine.
 */
#pragma once

#include "impl/HttpRequestHandler.h"

namespace http_request_processor_impl {

// POST ^/api/v1/messages/\d+/attachments$
class PostAttachFileJsonRequestHandler : public HttpRequestHandler {
 public:
  const HttpRoute &route() const override;
  void handle(MorvekHttpRequestContext *context) const override;
};

}  // namespace http_request_processor_impl
