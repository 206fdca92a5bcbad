/*
 * Maps a logout post to the native logout request. Neither the body nor the context is read, so
 * createRequest() refuses nothing, and writeResponse() gives the same empty success whatever the
 * native response holds.
 */
#include "impl/handlers/PostLogoutJsonRequestHandler.h"

#include "handshake_login_logout/LogoutRequest.h"
#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &PostLogoutJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/logout$"));
  return kRoute;
}

client_server_protocol::Request *PostLogoutJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return new client_server_protocol::LogoutRequest(
      client_server_protocol::Request::generateRequestId());
}

void PostLogoutJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl
