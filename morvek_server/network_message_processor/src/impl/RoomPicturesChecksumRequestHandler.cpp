/*
 * Collects the ids of the requesting user's rooms, fetches the picture modification times for them
 * and passes these to the response. The rooms follow from m_userId; the request supplies only its
 * id.
 */
#include "impl/RoomPicturesChecksumRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "room_picture/RoomPicturesChecksumResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *RoomPicturesChecksumRequestHandler::handle() {
  Engine *engine = m_server->engine();
  return new RoomPicturesChecksumResponse(
      m_request.requestId(), engine->roomPictureEngine()->roomPictureLastModifiedByRoomIds(
                                 engine->roomEngine()->roomsByUserId(m_userId).roomIds()));
}

}  // namespace network_message_processor_impl
