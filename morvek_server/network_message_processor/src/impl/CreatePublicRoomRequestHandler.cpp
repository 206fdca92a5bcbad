/*
 * Creates a public room with the requester as its first member and moderator, then reads it back
 * from the room engine before answering with its id.
 */
#include "impl/CreatePublicRoomRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "UtcClock.h"
#include "room/CreatePublicRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *CreatePublicRoomRequestHandler::handle() {
  // Trimming comes before the empty check, so a name made only of spaces is refused.
  const QString roomName = m_request.roomName().trimmed();
  if (roomName.isEmpty()) {
    return new CreatePublicRoomResponse(m_request.requestId(),
                                        ResponseError(QStringLiteral("Room name is empty.")));
  }
  RoomEngine *roomEngine = m_server->engine()->roomEngine();
  // The id is taken first because the room and the moderator's relation must both carry it.
  const qint64 roomId = roomEngine->nextRoomId();
  const qint64 now = currentUtcMillis();
  UserToRoomRelationProperties moderator;
  moderator.setIsModerator(true);
  roomEngine->createRoom(Room(roomId, RoomType::Public, roomName, RoomProperties(), now, now),
                         UserToRoomRelationSet({UserToRoomRelation(m_userId, roomId, moderator)}));
  // Success is judged by this lookup: a null room is answered with an error.
  const Room created = roomEngine->roomByRoomId(roomId);
  if (created.isNull()) {
    return new CreatePublicRoomResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Cannot create room in database.")));
  }
  return new CreatePublicRoomResponse(m_request.requestId(), created.roomId());
}

}  // namespace network_message_processor_impl
