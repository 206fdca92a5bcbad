/*
 * Returns those of the requested rooms that the requester belongs to, together with the user
 * relations of these rooms.
 */
#include "impl/RoomsByRoomIdsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "room/RoomsByRoomIdsResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *RoomsByRoomIdsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  UserToRoomRelationEngine *relationEngine = engine->userToRoomRelationEngine();
  // The second call narrows the first result to the user's own rooms: asking for 1, 2 and 3 as a
  // member of 2, 3 and 4 gives 2 and 3, with no error for 1.
  const RoomSet rooms = engine->roomEngine()
                            ->roomsByRoomIds(m_request.roomIds())
                            .roomsByRoomIds(relationEngine->roomIdsByUserId(m_userId).list());
  UserToRoomRelationSet relations;
  // Runs over the narrowed set, so relations of rooms the requester is not in stay out.
  for (const Room &room : rooms) {
    for (const UserToRoomRelation &relation :
         relationEngine->userToRoomRelationsByRoomId(room.roomId())) {
      relations.insert(relation);
    }
  }
  return new RoomsByRoomIdsResponse(m_request.requestId(), rooms, relations);
}

}  // namespace network_message_processor_impl
