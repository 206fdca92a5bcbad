/*
 * Renames a room by loading it, replacing the name in a RoomRewrite and storing the result. An
 * unknown room id ends in an error response before anything is written.
 */
#include "impl/RenamePublicRoomRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "impl/RoomRewrite.h"
#include "room/RenamePublicRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *RenamePublicRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const Room room = engine->roomEngine()->roomByRoomId(m_request.roomId());
  if (room.isNull()) {
    return new RenamePublicRoomResponse(m_request.requestId(),
                                        ResponseError(roomNotFoundText(m_request.roomId())));
  }
  RoomRewrite rewrite(room);
  rewrite.m_roomName = m_request.roomName();
  // There is no comparison with the old name, so storing the same name again still sets a new
  // modification time.
  rewrite.store(engine);
  return new RenamePublicRoomResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
