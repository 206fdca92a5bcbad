/*
 * Declares a handler that takes the whole request in handle() and answers it itself, without the
 * bridge's createRequest() and writeResponse().
 */
#pragma once

#include "impl/HttpRequestHandler.h"

namespace http_request_processor_impl {

// POST ^/api/v1/share-files$
class ShareFilesJsonRequestHandler : public HttpRequestHandler {
 public:
  const HttpRoute &route() const override;
  void handle(MorvekHttpRequestContext *context) const override;
  bool isGovernedByWebApiSwitch() const override { return false; }
};

}  // namespace http_request_processor_impl
