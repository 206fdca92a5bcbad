/*
 * Hands the request's attachment id and target message id to the attachment engine, which does the
 * move. The client's answer carries an error-free ResponseError either way, so a refusal by the
 * engine shows only in the server's log.
 */
#include "impl/MoveAttachmentToAnotherTextMessageRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *MoveAttachmentToAnotherTextMessageRequestHandler::handle() {
  // The engine logs its own reason when it refuses.
  m_server->engine()->attachmentEngine()->moveAttachmentToAnotherTextMessage(
      m_request.attachmentIdToBeMoved(), m_request.textMessageIdToMoveInto());
  return new MoveAttachmentToAnotherTextMessageResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
