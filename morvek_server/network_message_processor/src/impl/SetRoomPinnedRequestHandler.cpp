/*
 * Sets the pinned flag on the requesting user's own relation to a room and clears the archived
 * flag in the same update. The helper's error becomes the answer.
 */
#include "impl/SetRoomPinnedRequestHandler.h"

#include "MorvekServer.h"
#include "impl/UserToRoomRelationUpdate.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomPinnedRequest;
using client_server_protocol::SetRoomPinnedResponse;

namespace network_message_processor_impl {

SetRoomPinnedRequestHandler::SetRoomPinnedRequestHandler(const SetRoomPinnedRequest &request)
    : m_request(request) {}

Response *SetRoomPinnedRequestHandler::handle() {
  const bool isPinned = m_request.isRoomPinned();
  const ResponseError error = updateUserToRoomRelationProperties(
      m_server->engine(), m_userId, m_request.roomId(),
      [isPinned](UserToRoomRelationProperties *properties) {
        properties->setIsPinned(isPinned);
        // Cleared on unpinning too: a request with false leaves the room neither pinned nor
        // archived.
        properties->setIsArchived(false);
      });
  return new SetRoomPinnedResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
