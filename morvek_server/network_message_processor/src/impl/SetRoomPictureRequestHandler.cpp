/*
 * Creates, replaces or deletes the picture of a room, depending on whether the request carries
 * picture data.
 */
#include "impl/SetRoomPictureRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "room_picture/SetRoomPictureResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetRoomPictureRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 roomId = m_request.roomId();
  // Checked before any change, so an unknown room id gets a not-found error and no picture is
  // written or deleted for it.
  if (engine->roomEngine()->roomByRoomId(roomId).isNull()) {
    return new SetRoomPictureResponse(m_request.requestId(),
                                      ResponseError(roomNotFoundText(roomId)));
  }
  // Empty data means removal; the picture properties in the request are then ignored.
  if (m_request.roomPictureData().isEmpty()) {
    engine->roomPictureEngine()->deleteRoomPictureByRoomId(roomId);
  } else {
    engine->roomPictureEngine()->createOrUpdateRoomPicture(roomId, m_request.roomPictureData(),
                                                           m_request.roomPictureProperties());
  }
  return new SetRoomPictureResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
