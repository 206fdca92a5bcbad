/*
 * Creates a public room with the members of an existing one: it checks the source room, takes a
 * new room id, copies each relation onto that id and passes room and relations to the room engine
 * in one call.
 */
#include "impl/ClonePublicRoomRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"
#include "room/ClonePublicRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *ClonePublicRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  RoomEngine *roomEngine = engine->roomEngine();
  const qint64 oldRoomId = m_request.roomIdToBeCloned();
  if (roomEngine->roomByRoomId(oldRoomId).isNull()) {
    return new ClonePublicRoomResponse(m_request.requestId(),
                                       ResponseError(roomNotFoundText(oldRoomId)));
  }
  const qint64 roomId = roomEngine->nextRoomId();
  UserToRoomRelationSet relations;
  for (const UserToRoomRelation &relation :
       engine->userToRoomRelationEngine()->userToRoomRelationsByRoomId(oldRoomId)) {
    // A copy of the member's properties, so moderators of the old room are moderators of the new
    // one too.
    UserToRoomRelationProperties properties = relation.properties();
    if (relation.userId() == m_userId) {
      properties.setIsModerator(true);
    }
    relations.insert(UserToRoomRelation(relation.userId(), roomId, properties));
  }
  // A single clock reading gives both timestamps of the new room the same value.
  const qint64 now = currentUtcMillis();
  roomEngine->createRoom(
      Room(roomId, RoomType::Public, m_request.clonedRoomName(), RoomProperties(), now, now),
      relations);
  return new ClonePublicRoomResponse(m_request.requestId(), roomId);
}

}  // namespace network_message_processor_impl
