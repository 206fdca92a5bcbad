/*
 * Sets the archived flag on the requesting user's own relation to a room and clears the pinned
 * flag in the same update. The helper's error becomes the answer.
 */
#include "impl/SetRoomArchivedRequestHandler.h"

#include "MorvekServer.h"
#include "impl/UserToRoomRelationUpdate.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomArchivedRequest;
using client_server_protocol::SetRoomArchivedResponse;

namespace network_message_processor_impl {

SetRoomArchivedRequestHandler::SetRoomArchivedRequestHandler(const SetRoomArchivedRequest &request)
    : m_request(request) {}

Response *SetRoomArchivedRequestHandler::handle() {
  const bool isArchived = m_request.isRoomArchived();
  const ResponseError error = updateUserToRoomRelationProperties(
      m_server->engine(), m_userId, m_request.roomId(),
      [isArchived](UserToRoomRelationProperties *properties) {
        // The pin handler clears the archived flag in the same way, so neither of the two leaves a
        // room both pinned and archived.
        properties->setIsArchived(isArchived);
        properties->setIsPinned(false);
      });
  return new SetRoomArchivedResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
