#include "impl/handlers/GetRoomPermissionsJsonRequestHandler.h"

#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &GetRoomPermissionsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/room-permissions/\\d+$"));
  return kRoute;
}

void GetRoomPermissionsJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  JsonResponse::internalServerError(QStringLiteral("Not implemented")).send(context->response());
}

}  // namespace http_request_processor_impl
