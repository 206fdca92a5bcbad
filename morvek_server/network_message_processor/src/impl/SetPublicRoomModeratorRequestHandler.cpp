/*
 * Sets or clears the moderator flag on the relation between a target user and a room. The shared
 * relation helper applies the lambda, and its error becomes the answer.
 */
#include "impl/SetPublicRoomModeratorRequestHandler.h"

#include "MorvekServer.h"
#include "impl/UserToRoomRelationUpdate.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPublicRoomModeratorRequest;
using client_server_protocol::SetPublicRoomModeratorResponse;

namespace network_message_processor_impl {

SetPublicRoomModeratorRequestHandler::SetPublicRoomModeratorRequestHandler(
    const SetPublicRoomModeratorRequest &request)
    : m_request(request) {}

Response *SetPublicRoomModeratorRequestHandler::handle() {
  const bool isModerator = m_request.isModerator();
  // The relation changed is that of the user named in the request, not of the requesting user as
  // in the mute, pin and archive handlers.
  const ResponseError error = updateUserToRoomRelationProperties(
      m_server->engine(), m_request.targetUserId(), m_request.roomId(),
      [isModerator](UserToRoomRelationProperties *properties) {
        properties->setIsModerator(isModerator);
      });
  return new SetPublicRoomModeratorResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
