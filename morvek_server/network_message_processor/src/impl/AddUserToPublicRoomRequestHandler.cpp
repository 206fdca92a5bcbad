#include "impl/AddUserToPublicRoomRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::AddUserToPublicRoomRequest;
using client_server_protocol::AddUserToPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AddUserToPublicRoomRequestHandler::AddUserToPublicRoomRequestHandler(
    const AddUserToPublicRoomRequest &request)
    : m_request(request) {}

Response *AddUserToPublicRoomRequestHandler::handle() {
  // A membership that exists already is refused by the engine, which leaves it as it is.
  m_server->engine()->userToRoomRelationEngine()->createUserToRoomRelation(UserToRoomRelation(
      m_request.userId(), m_request.roomId(), UserToRoomRelationProperties()));
  return new AddUserToPublicRoomResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
