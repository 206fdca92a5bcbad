/*
 * Creates a private room from a JSON body through the native protocol. createRequest() refuses in
 * turn a bad body, an unknown room type and the public type, each time with null and the reason in
 * result; writeResponse() then reports the new room's id.
 */
#include "impl/handlers/PostRoomsJsonRequestHandler.h"

#include <algorithm>

#include "RoomType.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/Utils.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"

namespace http_request_processor_impl {

const HttpRoute &PostRoomsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/rooms$"));
  return kRoute;
}

client_server_protocol::Request *PostRoomsJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  const QJsonObject body = Utils::jsonObjectFromRequestBody(context, result);
  if (!result.isOk()) {
    return nullptr;
  }
  // Absent, non-numeric and fractional values become -1, which then has to pass the same lookup as
  // any other number.
  const int roomType = body.value(QStringLiteral("roomType")).toInt(-1);
  const QList<RoomType> &roomTypes = RoomType::allValues();
  if (std::none_of(roomTypes.begin(), roomTypes.end(),
                   [&](RoomType type) { return type.value() == roomType; })) {
    result = JsonResponse::badRequest(QStringLiteral("Invalid or missing 'roomType' parameter"));
    return nullptr;
  }
  // Checked after the lookup, so a known but unsupported type gets its own message.
  if (roomType == RoomType::Public) {
    result =
        JsonResponse::badRequest(QStringLiteral("Creation of Public Rooms are not yet supported"));
    return nullptr;
  }
  // A missing user id goes on as -1 and is not refused here.
  return new client_server_protocol::CreatePrivateRoomRequest(
      client_server_protocol::Request::generateRequestId(),
      body.value(QStringLiteral("userId")).toInteger(-1));
}

void PostRoomsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &created =
      static_cast<const client_server_protocol::CreatePrivateRoomResponse &>(response);
  JsonResponse(QJsonObject{{QStringLiteral("roomId"), created.createdRoomId()}})
      .send(context->response());
}

}  // namespace http_request_processor_impl
