#include "impl/ClearChatHistoryRequestHandler.h"

#include <QTimer>

#include "Engine.h"
#include "MorvekServer.h"
#include "RoomEngine.h"
#include "room/ClearChatHistoryResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *ClearChatHistoryRequestHandler::handle() {
  // The server is the context: the clearing outlives this handler and the connection, but not
  // the server (nor the engine, which outlives the server).
  Engine *engine = m_server->engine();
  const qint64 roomId = m_request.roomId();
  const TimeRange range = m_request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
  QTimer::singleShot(100, m_server, [engine, roomId, range] {
    engine->roomEngine()->clearChatHistory(roomId, range);
  });
  return new ClearChatHistoryResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
