/*
 * Deletes the message by id without looking it up first, so an id that matches no message is not
 * reported as an error here.
 */
#include "impl/DeleteTextMessageRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *DeleteTextMessageRequestHandler::handle() {
  m_server->engine()->textMessageEngine()->deleteTextMessageByTextMessageId(
      m_request.textMessageId());
  return new DeleteTextMessageResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
