/*
 * Creates, updates or deletes the picture of the user named in the request, with the picture data
 * deciding which. The user is looked up first, so an unknown id gets an error and the picture
 * engine is not called.
 */
#include "impl/SetUserPictureRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserPictureRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 userId = m_request.userId();
  if (engine->userEngine()->userByUserId(userId).isNull()) {
    return new SetUserPictureResponse(m_request.requestId(),
                                      ResponseError(userNotFoundText(userId)));
  }
  // Empty data means removal; the picture properties in the request are then ignored.
  if (m_request.userPictureData().isEmpty()) {
    engine->userPictureEngine()->deleteUserPictureByUserId(userId);
  } else {
    engine->userPictureEngine()->createOrUpdateUserPicture(userId, m_request.userPictureData(),
                                                           m_request.userPictureProperties());
  }
  return new SetUserPictureResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
