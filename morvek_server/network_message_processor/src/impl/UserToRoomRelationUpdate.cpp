/*
 * Changes the properties of one membership by read, modify and write, with the caller supplying
 * the modification as a function.
 */
#include "impl/UserToRoomRelationUpdate.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

ResponseError updateUserToRoomRelationProperties(
    Engine *engine, qint64 userId, qint64 roomId,
    const std::function<void(UserToRoomRelationProperties *)> &change) {
  UserToRoomRelationEngine *relations = engine->userToRoomRelationEngine();
  const UserToRoomRelation stored = relations->userToRoomRelationByUserIdAndRoomId(userId, roomId);
  if (stored.isNull()) {
    return ResponseError(userToRoomRelationNotFoundText(userId, roomId));
  }
  // The change works on a copy, which is then stored under the same user and room ids. The
  // function runs just once, and not at all when the membership is missing.
  UserToRoomRelationProperties properties = stored.properties();
  change(&properties);
  relations->updateUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
  return ResponseError();
}

}  // namespace network_message_processor_impl
