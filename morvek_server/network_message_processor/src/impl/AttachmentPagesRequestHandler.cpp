/*
 * Answers with the attachment pages of one room, cut by the attachment engine to the requested
 * page size; the response is given the room id but not that size.
 */
#include "impl/AttachmentPagesRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/AttachmentPagesResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentPagesRequestHandler::handle() {
  return new AttachmentPagesResponse(
      m_request.requestId(), m_request.roomId(),
      m_server->engine()->attachmentEngine()->attachmentPageListByRoomId(
          m_request.roomId(), m_request.attachmentsPerPage()));
}

}  // namespace network_message_processor_impl
