/*
 * Answers a room's avatar with the thumbnail of another member of that room. createRequest fetches
 * the single room together with its member relations; writeResponse rejects rooms that are not
 * private, then searches the members for a picture and sends the first one found.
 */
#include "impl/handlers/GetRoomAvatarJsonRequestHandler.h"

#include "Engine.h"
#include "HttpRequest.h"
#include "MorvekServer.h"
#include "Room.h"
#include "UserPictureEngine.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/PictureAnswer.h"

namespace http_request_processor_impl {

const HttpRoute &GetRoomAvatarJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/rooms/\\d+/avatar.jpg$"));
  return kRoute;
}

client_server_protocol::Request *GetRoomAvatarJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 roomId = 0;
  if (!context->request()->pathPartAsInt64(3, &roomId)) {
    return nullptr;
  }
  return new client_server_protocol::RoomsByRoomIdsRequest(
      client_server_protocol::Request::generateRequestId(), {roomId});
}

void GetRoomAvatarJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  // The unchecked cast relies on the response belonging to the RoomsByRoomIdsRequest made in
  // createRequest.
  const auto &rooms = static_cast<const client_server_protocol::RoomsByRoomIdsResponse &>(response);
  // Only a private room has a picture: the other member's.
  if (rooms.rooms().isEmpty() || rooms.rooms().at(0).roomType() != RoomType::Private) {
    JsonResponse::notFound(QString()).send(context->response());
    return;
  }
  UserPictureEngine *pictures = context->morvekServer()->engine()->userPictureEngine();
  // With members 5 and 9 and user 5 asking, 5 is skipped and the thumbnail of 9 is sent. If the
  // asking user is the sole member, or no other member has a thumbnail, the loop ends without an
  // answer and the not-found below is sent.
  for (const qint64 userId : rooms.userToRoomRelations().userIds()) {
    if (userId == context->userId()) {
      continue;
    }
    const QByteArray thumbnail = pictures->userPictureThumbnail(userId);
    if (!thumbnail.isEmpty()) {
      sendPictureAnswer(context->response(), thumbnail);
      return;
    }
  }
  JsonResponse::notFound(QString()).send(context->response());
}

}  // namespace http_request_processor_impl
