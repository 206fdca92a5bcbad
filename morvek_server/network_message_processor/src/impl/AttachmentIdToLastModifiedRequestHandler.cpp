/*
 * Answers with the last-modified times of a room's attachments within an id range, taken from the
 * attachment engine; room id and range are echoed to show which slice the reply covers.
 */
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentIdToLastModifiedRequestHandler::handle() {
  return new AttachmentIdToLastModifiedResponse(
      m_request.requestId(), m_request.roomId(), m_request.attachmentIdRange(),
      m_server->engine()->attachmentEngine()->attachmentIdToLastModifiedByRoomIdAndRange(
          m_request.roomId(), m_request.attachmentIdRange()));
}

}  // namespace network_message_processor_impl
