#include "impl/handlers/PostAttachFileJsonRequestHandler.h"

#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &PostAttachFileJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/attachments$"));
  return kRoute;
}

void PostAttachFileJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  JsonResponse::internalServerError(QStringLiteral("Not implemented")).send(context->response());
}

}  // namespace http_request_processor_impl
