/*
 * Changes the self-remove flag of one room through changeRoomFlag, the helper the self-add handler
 * also uses, and passes its error on in the response.
 */
#include "impl/SetCanUsersSelfRemoveFromRoomRequestHandler.h"

#include "MorvekServer.h"
#include "impl/RoomFlagChange.h"
#include "room/SetCanUsersSelfRemoveFromRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetCanUsersSelfRemoveFromRoomRequestHandler::handle() {
  // Only the value and this getter and setter pair select which flag changes.
  const ResponseError error =
      changeRoomFlag(m_server->engine(), m_request.roomId(), m_request.canUsersSelfRemoveFromRoom(),
                     &RoomProperties::canUserSelfRemoveFromThisRoom,
                     &RoomProperties::setCanUserSelfRemoveFromThisRoom);
  return new SetCanUsersSelfRemoveFromRoomResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
