/*
 * Answers a picture request by comparing modification times. The stored time is fetched first, and
 * the picture itself is read only if the client's time differs from it.
 */
#include "impl/RoomPictureRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomPictureEngine.h"
#include "room_picture/RoomPictureResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *RoomPictureRequestHandler::handle() {
  RoomPictureEngine *pictureEngine = m_server->engine()->roomPictureEngine();
  const qint64 roomId = m_request.roomId();
  const qint64 lastModified = pictureEngine->roomPictureLastModifiedByRoomId(roomId);
  using Status = RoomPictureResponse::Status;
  // Tested before the comparison, so a client that also sends -1 gets StatusNotFound and not
  // StatusNotModified.
  if (lastModified == -1) {
    return new RoomPictureResponse(m_request.requestId(), Status::StatusNotFound, roomId,
                                   RoomPicture());
  }
  // Only equality counts, not which time is later: with 500 stored, a client at 500 gets an empty
  // picture, while one at 400 or 600 gets the stored one.
  if (lastModified == m_request.roomPictureLastModifiedUtcMillis()) {
    return new RoomPictureResponse(m_request.requestId(), Status::StatusNotModified, roomId,
                                   RoomPicture());
  }
  return new RoomPictureResponse(m_request.requestId(), Status::CreatedOrUpdated, roomId,
                                 pictureEngine->roomPictureByRoomId(roomId));
}

}  // namespace network_message_processor_impl
