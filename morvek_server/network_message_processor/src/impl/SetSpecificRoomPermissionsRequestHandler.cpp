/*
 * Replaces the permission set kept in one room's properties: the room is looked up by id, opened
 * as a RoomRewrite, changed there and stored through the engine. An unknown id is answered with an
 * error and changes nothing.
 */
#include "impl/SetSpecificRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "impl/RoomRewrite.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetSpecificRoomPermissionsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const Room room = engine->roomEngine()->roomByRoomId(m_request.roomId());
  if (room.isNull()) {
    return new SetSpecificRoomPermissionsResponse(
        m_request.requestId(), ResponseError(roomNotFoundText(m_request.roomId())));
  }
  RoomRewrite rewrite(room);
  rewrite.m_properties.setSpecificRoomPermissions(m_request.specificRoomPermissions());
  // Must follow the setter, since store is the step that hands the changed properties to the
  // engine.
  rewrite.store(engine);
  return new SetSpecificRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
