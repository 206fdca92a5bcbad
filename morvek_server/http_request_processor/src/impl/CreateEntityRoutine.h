#pragma once

#include "impl/HttpRequestRoutine.h"
#include "impl/JsonResponse.h"

namespace http_request_processor_impl {

// A routine that creates one stored entity for a larger flow and reports to it, once, through
// exactly one of its two signals instead of answering the request itself.
class CreateEntityRoutine : public HttpRequestRoutine {
  Q_OBJECT

 public:
  using HttpRequestRoutine::HttpRequestRoutine;

 signals:
  void errorOccured(const http_request_processor_impl::JsonResponse &error);
  void finished();
};

}  // namespace http_request_processor_impl
