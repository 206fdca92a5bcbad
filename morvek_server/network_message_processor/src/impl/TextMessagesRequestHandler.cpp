#include "impl/TextMessagesRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "text_message/sync/TextMessagesResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *TextMessagesRequestHandler::handle() {
  // The response cuts its own set to one frame.
  return new TextMessagesResponse(
      m_request.requestId(),
      m_server->engine()->textMessageEngine()->textMessagesByTextMessageIdsAndUserId(
          m_request.textMessageIds(), m_userId));
}

}  // namespace network_message_processor_impl
