/*
 * Answers a chunk request by having the attachment file storage read the chunk and wrapping
 * whatever it returns in a new response.
 */
#include "impl/AttachmentChunkRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "MorvekServer.h"
#include "attachment/download/AttachmentChunkResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentChunkRequestHandler::handle() {
  return new AttachmentChunkResponse(
      createAttachmentFileStorage(m_server)->readAttachmentChunk(m_request));
}

}  // namespace network_message_processor_impl
