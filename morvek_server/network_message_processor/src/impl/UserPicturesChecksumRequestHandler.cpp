/*
 * Makes two digests with the same picture engine call, one over the users sharing rooms with the
 * requester and one over all users. Both travel in one response and no picture is sent.
 */
#include "impl/UserPicturesChecksumRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "user_picture/UserPicturesChecksumResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *UserPicturesChecksumRequestHandler::handle() {
  Engine *engine = m_server->engine();
  UserPictureEngine *pictureEngine = engine->userPictureEngine();
  const QByteArray byMutualRooms = pictureEngine->userPictureLastModifiedByUserIds(
      engine->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(m_userId));
  const QByteArray all = pictureEngine->userPictureLastModifiedByUserIds(
      engine->userEngine()->allUsers().userIds().list());
  // Both arguments are QByteArray, so swapping them would compile and mislabel the digests.
  return new UserPicturesChecksumResponse(m_request.requestId(), byMutualRooms, all);
}

}  // namespace network_message_processor_impl
