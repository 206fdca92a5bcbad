/*
 * Answers a batch lookup: the ids in the request go to the attachment engine in a single call, and
 * its result goes straight into the reply.
 */
#include "impl/AttachmentsRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/AttachmentsResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentsRequestHandler::handle() {
  return new AttachmentsResponse(m_request.requestId(),
                                 m_server->engine()->attachmentEngine()->attachmentsByAttachmentIds(
                                     m_request.attachmentIds()));
}

}  // namespace network_message_processor_impl
