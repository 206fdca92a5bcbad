/*
 * Collects the thumbnails of the requested users in a map keyed by user id.
 */
#include "impl/UserThumbnailsRequestHandler.h"

#include <QMap>

#include "Engine.h"
#include "MorvekServer.h"
#include "UserPictureEngine.h"
#include "user_picture/UserThumbnailsResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *UserThumbnailsRequestHandler::handle() {
  UserPictureEngine *pictureEngine = m_server->engine()->userPictureEngine();
  QMap<qint64, QByteArray> thumbnails;
  for (const qint64 userId : m_request.userIds()) {
    // A repeated id is looked up once: 5, 5, 7 makes two look-ups and two entries, in ascending id
    // order.
    if (!thumbnails.contains(userId)) {
      thumbnails.insert(userId, pictureEngine->userPictureThumbnail(userId));
    }
  }
  return new UserThumbnailsResponse(m_request.requestId(), thumbnails);
}

}  // namespace network_message_processor_impl
