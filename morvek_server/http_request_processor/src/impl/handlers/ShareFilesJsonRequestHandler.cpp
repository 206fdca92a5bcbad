#include "impl/handlers/ShareFilesJsonRequestHandler.h"

#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &ShareFilesJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/share-files$"));
  return kRoute;
}

void ShareFilesJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  JsonResponse::internalServerError(QStringLiteral("Not implemented")).send(context->response());
}

}  // namespace http_request_processor_impl
