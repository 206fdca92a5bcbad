/*
 * Posts a text message to another user by way of the private room the two already share. The path
 * gives the partner's id, the room engine finds the room for that id and the requesting user, and
 * from there on the message is built just as for a room post.
 */
#include "impl/handlers/PostTextMessageToUserJsonRequestHandler.h"

#include "Engine.h"
#include "HttpRequest.h"
#include "MorvekServer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/Utils.h"
#include "impl/handlers/PostedTextMessage.h"

namespace http_request_processor_impl {

const HttpRoute &PostTextMessageToUserJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/users/\\d+/messages$"));
  return kRoute;
}

client_server_protocol::Request *PostTextMessageToUserJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  qint64 partnerUserId = 0;
  if (!context->request()->pathPartAsInt64(3, &partnerUserId)) {
    return nullptr;
  }
  // Looked up before the body is read, and never created here.
  const Room room =
      context->morvekServer()->engine()->roomEngine()->findPrivateRoomByUserIds(
          context->userId(), partnerUserId);
  // The absence of a room is reported even if the body is faulty too, since the body has not been
  // parsed yet.
  if (room.isNull()) {
    result = JsonResponse::badRequest(QStringLiteral("Private Room not found"));
    return nullptr;
  }
  const QJsonObject body = Utils::jsonObjectFromRequestBody(context, result);
  if (!result.isOk()) {
    return nullptr;
  }
  // The found room's id goes in, not the user id from the path.
  return createPostedTextMessageRequest(room.roomId(), 0, body);
}

void PostTextMessageToUserJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl
