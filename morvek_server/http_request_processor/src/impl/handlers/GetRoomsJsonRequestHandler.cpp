/*
 * Lists rooms as JSON from a chart response. The chart supplies only the room ids; the rooms
 * themselves, the user's relation to each, display names, unread counts and last messages are read
 * from the engine while the answer is built.
 */
#include "impl/handlers/GetRoomsJsonRequestHandler.h"

#include <QJsonArray>

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/EntityJsonForms.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace http_request_processor_impl {

const HttpRoute &GetRoomsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/rooms$"));
  return kRoute;
}

void GetRoomsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &chartResponse =
      static_cast<const client_server_protocol::UsersToRoomsChartResponse &>(response);
  Engine *engine = context->morvekServer()->engine();
  const qint64 userId = context->userId();
  // Only the keys of the chart's map are used; the last-modified values play no part in this
  // answer.
  const RoomSet rooms =
      engine->roomEngine()->roomsByRoomIds(chartResponse.chart().roomIdToLastModifiedPairs().keys());
  // Fetched once for the user before the loop, which then just reads the count of each room from
  // it.
  const UnreadTextMessagesSummary unread =
      engine->textMessageEngine()->textMessagePropertiesForRoomsOfUser(userId);
  RoomsDisplayNamesWatcher *displayNames = RoomsDisplayNamesWatcher::instance(engine);
  QJsonArray roomsJson;
  for (const Room &room : rooms) {
    const qint64 roomId = room.roomId();
    // The relation and the display name are looked up for this user, so the same room can look
    // different in another user's list.
    roomsJson.append(Utils::roomToJson(
        room, engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(userId, roomId),
        displayNames->roomDisplayName(roomId, userId), unread.unreadTextMessageCount(roomId),
        engine->textMessageEngine()->lastTopLevelTextMessageByRoomId(roomId)));
  }
  JsonResponse(QJsonObject{{QStringLiteral("rooms"), roomsJson}}).send(context->response());
}

}  // namespace http_request_processor_impl
