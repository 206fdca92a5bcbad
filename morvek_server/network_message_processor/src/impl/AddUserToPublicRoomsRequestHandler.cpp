/*
 * Adds one user to a list of rooms in two passes: the first asks the engine for each membership,
 * the second looks up which ones exist. The answer is built from the second pass alone.
 */
#include "impl/AddUserToPublicRoomsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"

using client_server_protocol::AddUserToPublicRoomsRequest;
using client_server_protocol::AddUserToPublicRoomsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AddUserToPublicRoomsRequestHandler::AddUserToPublicRoomsRequestHandler(
    const AddUserToPublicRoomsRequest &request)
    : m_request(request) {}

Response *AddUserToPublicRoomsRequestHandler::handle() {
  UserToRoomRelationEngine *relations = m_server->engine()->userToRoomRelationEngine();
  const qint64 userId = m_request.userId();
  for (qint64 roomId : m_request.roomIds()) {
    // The outcome is not examined here, since a refusal may just mean that the user is a member
    // already.
    relations->createUserToRoomRelation(
        UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
  }
  // Read back, so that a room the engine refused is not reported as joined.
  QList<qint64> memberOfRoomIds;
  for (qint64 roomId : m_request.roomIds()) {
    // For requested rooms 3, 5 and 8, where the user was in 5 before and 8 is refused, the lookup
    // finds 3 and 5, and these are reported.
    if (!relations->userToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
      memberOfRoomIds.append(roomId);
    }
  }
  // Rooms left out are no error: the client has to compare the list, which may be empty, with its
  // request.
  return new AddUserToPublicRoomsResponse(m_request.requestId(), ResponseError(),
                                          memberOfRoomIds);
}

}  // namespace network_message_processor_impl
