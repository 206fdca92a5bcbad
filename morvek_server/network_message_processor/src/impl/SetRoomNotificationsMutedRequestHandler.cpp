/*
 * Sets the muted flag on the requesting user's own relation to a room through the shared relation
 * helper, whose error becomes the answer. Other members' relations are not touched.
 */
#include "impl/SetRoomNotificationsMutedRequestHandler.h"

#include "MorvekServer.h"
#include "impl/UserToRoomRelationUpdate.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetRoomNotificationsMutedRequest;
using client_server_protocol::SetRoomNotificationsMutedResponse;

namespace network_message_processor_impl {

SetRoomNotificationsMutedRequestHandler::SetRoomNotificationsMutedRequestHandler(
    const SetRoomNotificationsMutedRequest &request)
    : m_request(request) {}

Response *SetRoomNotificationsMutedRequestHandler::handle() {
  const bool isMuted = m_request.isRoomNotificationsMuted();
  // The user is m_userId, inherited from the base class, so a request cannot name another one. The
  // lambda leaves the pinned and archived flags alone.
  const ResponseError error = updateUserToRoomRelationProperties(
      m_server->engine(), m_userId, m_request.roomId(),
      [isMuted](UserToRoomRelationProperties *properties) {
        properties->setIsNotificationsMuted(isMuted);
      });
  return new SetRoomNotificationsMutedResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl
