/*
 * Fetches the last-modified times of the messages in one room and id range from the text message
 * engine.
 */
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *TextMessageIdToLastModifiedRequestHandler::handle() {
  // Room id and range are echoed beside the result, so the client can tell which stretch of ids
  // the answer covers.
  return new TextMessageIdToLastModifiedResponse(
      m_request.requestId(), m_request.roomId(), m_request.textMessageIdRange(),
      m_server->engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomIdAndRange(
          m_request.roomId(), m_request.textMessageIdRange()));
}

}  // namespace network_message_processor_impl
