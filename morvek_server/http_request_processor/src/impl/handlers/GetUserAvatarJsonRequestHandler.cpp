/*
 * Answers a user's avatar with the stored thumbnail. createRequest asks for the thumbnails of
 * exactly one user, and writeResponse sends the bytes, or not-found if there are none.
 */
#include "impl/handlers/GetUserAvatarJsonRequestHandler.h"

#include "HttpRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/PictureAnswer.h"

namespace http_request_processor_impl {

const HttpRoute &GetUserAvatarJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/users/\\d+/avatar.jpg$"));
  return kRoute;
}

client_server_protocol::Request *GetUserAvatarJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 userId = 0;
  if (!context->request()->pathPartAsInt64(3, &userId)) {
    return nullptr;
  }
  return new client_server_protocol::UserThumbnailsRequest(
      client_server_protocol::Request::generateRequestId(), {userId});
}

void GetUserAvatarJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  // The unchecked cast relies on the response belonging to the UserThumbnailsRequest made in
  // createRequest.
  const QMap<qint64, QByteArray> &thumbnails =
      static_cast<const client_server_protocol::UserThumbnailsResponse &>(response)
          .userThumbnails();
  // A user without a picture is listed with empty bytes.
  if (thumbnails.isEmpty() || thumbnails.first().isEmpty()) {
    JsonResponse::notFound(QString()).send(context->response());
    return;
  }
  sendPictureAnswer(context->response(), thumbnails.first());
}

}  // namespace http_request_processor_impl
