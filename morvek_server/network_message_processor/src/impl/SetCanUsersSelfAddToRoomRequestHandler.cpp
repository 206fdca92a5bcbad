/*
 * Changes the self-add flag of one room. The work is left to changeRoomFlag, and the error it
 * returns goes into the response unchanged.
 */
#include "impl/SetCanUsersSelfAddToRoomRequestHandler.h"

#include "MorvekServer.h"
#include "impl/RoomFlagChange.h"
#include "room/SetCanUsersSelfAddToRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetCanUsersSelfAddToRoomRequestHandler::handle() {
  // The getter and setter passed here must belong to the same flag.
  const ResponseError error = changeRoomFlag(
      m_server->engine(), m_request.roomId(), m_request.canUsersSelfAddToRoom(),
      &RoomProperties::canUserSelfAddToThisRoom, &RoomProperties::setCanUserSelfAddToThisRoom);
  return new SetCanUsersSelfAddToRoomResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
