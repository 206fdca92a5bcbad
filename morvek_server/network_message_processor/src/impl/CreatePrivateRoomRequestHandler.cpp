/*
 * Finds or makes the private room between the requester and another user and answers with its id.
 * An existing room is reopened only if the requester's relation to it is archived; the other
 * user's relation is not touched here.
 */
#include "impl/CreatePrivateRoomRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "room/CreatePrivateRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *CreatePrivateRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  RoomEngine *roomEngine = engine->roomEngine();
  const qint64 otherUserId = m_request.userId();
  const Room room = roomEngine->findPrivateRoomByUserIds(m_userId, otherUserId);
  if (room.isNull()) {
    // A room that cannot be made (an unknown other user) is answered with id 0, no error.
    roomEngine->createPrivateRoom(m_userId, otherUserId);
    // A second lookup supplies the id of the room just made.
    return new CreatePrivateRoomResponse(
        m_request.requestId(),
        roomEngine->findPrivateRoomByUserIds(m_userId, otherUserId).roomId());
  }
  UserToRoomRelationEngine *relationEngine = engine->userToRoomRelationEngine();
  const UserToRoomRelation relation =
      relationEngine->userToRoomRelationByUserIdAndRoomId(m_userId, room.roomId());
  if (relation.isNull()) {
    return new CreatePrivateRoomResponse(
        m_request.requestId(),
        ResponseError(userToRoomRelationNotFoundText(m_userId, room.roomId())));
  }
  // Despite the wording of the error, the test is on the archived flag: a room still open for the
  // requester is refused.
  if (!relation.properties().isArchived()) {
    return new CreatePrivateRoomResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("UserToRoomRelationState::Abandoned expected")));
  }
  // Default properties replace the old ones entirely, so anything else the relation held goes
  // along with the archived flag.
  relationEngine->updateUserToRoomRelation(
      UserToRoomRelation(m_userId, room.roomId(), UserToRoomRelationProperties()));
  return new CreatePrivateRoomResponse(m_request.requestId(), room.roomId());
}

}  // namespace network_message_processor_impl
