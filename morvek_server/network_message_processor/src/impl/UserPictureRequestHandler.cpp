/*
 * Answers a picture request by comparing modification times first, so the picture itself is loaded
 * just for a client whose copy differs.
 */
#include "impl/UserPictureRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserPictureEngine.h"
#include "user_picture/UserPictureResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *UserPictureRequestHandler::handle() {
  UserPictureEngine *pictureEngine = m_server->engine()->userPictureEngine();
  const qint64 userId = m_request.userId();
  const qint64 lastModified = pictureEngine->userPictureLastModifiedByUserId(userId);
  // -1 means no picture. It is tested before the comparison, so a client that sends -1 too gets
  // StatusNotFound, not StatusNotModified.
  if (lastModified == -1) {
    return new UserPictureResponse(m_request.requestId(), UserPictureResponse::StatusNotFound,
                                   userId, UserPicture());
  }
  // Equality, not order: with 5000 stored, 5000 gives StatusNotModified, while both 4000 and 6000
  // get the picture.
  if (lastModified == m_request.userPictureLastModifiedUtcMillis()) {
    return new UserPictureResponse(m_request.requestId(), UserPictureResponse::StatusNotModified,
                                   userId, UserPicture());
  }
  return new UserPictureResponse(m_request.requestId(), UserPictureResponse::CreatedOrUpdated,
                                 userId, pictureEngine->userPictureByUserId(userId));
}

}  // namespace network_message_processor_impl
