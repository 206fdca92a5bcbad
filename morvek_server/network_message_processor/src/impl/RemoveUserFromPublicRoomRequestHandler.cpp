/*
 * Looks up the relation between the request's user and room and deletes it if there is one. The
 * outcome travels in the response's ResponseError: a text if no relation was found, a
 * default-constructed one after the delete.
 */
#include "impl/RemoveUserFromPublicRoomRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::RemoveUserFromPublicRoomRequest;
using client_server_protocol::RemoveUserFromPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

RemoveUserFromPublicRoomRequestHandler::RemoveUserFromPublicRoomRequestHandler(
    const RemoveUserFromPublicRoomRequest &request)
    : m_request(request) {}

Response *RemoveUserFromPublicRoomRequestHandler::handle() {
  UserToRoomRelationEngine *relations = m_server->engine()->userToRoomRelationEngine();
  // The look-up is what tells the two outcomes apart, as the delete below reports nothing back
  // here. A request repeated after a successful removal therefore gets the error text.
  if (relations->userToRoomRelationByUserIdAndRoomId(m_request.userId(), m_request.roomId())
          .isNull()) {
    return new RemoveUserFromPublicRoomResponse(
        m_request.requestId(), ResponseError(QStringLiteral("User already removed from room")));
  }
  relations->deleteUserToRoomRelationByUserIdAndRoomId(m_request.userId(), m_request.roomId());
  return new RemoveUserFromPublicRoomResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
