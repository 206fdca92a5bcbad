/*
 * Looks the room up first, so that an unknown id gets a not-found error, then deletes it, logs who
 * did so and answers without an error.
 */
#include "impl/DeleteRoomRequestHandler.h"

#include <QDebug>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "room/DeleteRoomResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *DeleteRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 roomId = m_request.roomId();
  if (engine->roomEngine()->roomByRoomId(roomId).isNull()) {
    return new DeleteRoomResponse(m_request.requestId(), ResponseError(roomNotFoundText(roomId)));
  }
  engine->roomEngine()->deleteRoomByRoomId(roomId);
  // The number goes in first: chained arg calls fill the lowest marker left, and digits cannot
  // bring in a new marker as a user name could.
  qDebug().noquote() << QStringLiteral("Room Deleted, room ID: '%1', user '%2'")
                            .arg(roomId)
                            .arg(engine->userEngine()->userByUserId(m_userId).userName());
  return new DeleteRoomResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
