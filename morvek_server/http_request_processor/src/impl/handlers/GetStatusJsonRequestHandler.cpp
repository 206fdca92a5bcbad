/*
 * Answers with the id of the user the request runs as, directly from the context, with no protocol
 * request and no engine lookup.
 */
#include "impl/handlers/GetStatusJsonRequestHandler.h"

#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &GetStatusJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/status$"));
  return kRoute;
}

// Reads nothing from the path or the body.
void GetStatusJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  JsonResponse(QJsonObject{{QStringLiteral("userId"), context->userId()}})
      .send(context->response());
}

}  // namespace http_request_processor_impl
