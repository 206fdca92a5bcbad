/*
 * Sets one flag of a room through the shared changeRoomFlag() helper and passes its error on to
 * the client.
 */
#include "impl/SetAutoAddNewUsersToRoomRequestHandler.h"

#include "MorvekServer.h"
#include "impl/RoomFlagChange.h"
#include "room/SetAutoAddNewUsersToRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetAutoAddNewUsersToRoomRequestHandler::handle() {
  // The getter and setter pointers must name the same property, as they tell the helper which flag
  // to change.
  const ResponseError error = changeRoomFlag(
      m_server->engine(), m_request.roomId(), m_request.autoAddNewUsersToRoom(),
      &RoomProperties::autoAddNewUsersToThisRoom, &RoomProperties::setAutoAddNewUsersToThisRoom);
  return new SetAutoAddNewUsersToRoomResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
