/*
 * Reports the requesting user's effective permissions in one room. It overrides handle() and
 * computes the answer directly from the engine, without creating a protocol request, so it also
 * has to answer a bad id itself.
 */
#include "impl/handlers/GetRoomPermissionsJsonRequestHandler.h"

#include "EffectivePermissions.h"
#include "HttpRequest.h"
#include "MorvekServer.h"
#include "impl/EntityJsonForms.h"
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
  qint64 roomId = 0;
  // Digits of any length pass the route, so a number beyond the range of qint64 has to be caught
  // here.
  if (!context->request()->pathPartAsInt64(3, &roomId)) {
    JsonResponse::badRequest(QStringLiteral("Cannot parse roomId")).send(context->response());
    return;
  }
  // A room the user is no member of gives every flag denied, which the answer shows as such.
  const RoomPermissions permissions =
      effectiveRoomPermissions(context->userId(), roomId, context->morvekServer()->engine());
  // The room id is repeated next to the flags, so the answer can be matched to its room without
  // the request's path.
  JsonResponse(QJsonObject{{QStringLiteral("roomPermissions"),
                            QJsonObject{{QStringLiteral("roomId"), roomId},
                                        {QStringLiteral("permissions"),
                                         Utils::roomPermissionsToJson(permissions)}}}})
      .send(context->response());
}

}  // namespace http_request_processor_impl
