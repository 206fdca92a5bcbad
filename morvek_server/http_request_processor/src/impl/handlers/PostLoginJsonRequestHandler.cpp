/*
 * Bridges a JSON login over HTTP to the native login and back. createRequest() turns the body into
 * a native request, or returns null with the refusal left in result; writeResponse() gets the
 * native answer and writes either a 401 or a session cookie with the user's id.
 */
#include "impl/handlers/PostLoginJsonRequestHandler.h"

#include "ClientType.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekUserSessionIdCookie.h"
#include "impl/Utils.h"

namespace http_request_processor_impl {

const HttpRoute &PostLoginJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/login$"));
  return kRoute;
}

client_server_protocol::Request *PostLoginJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  const QJsonObject body = Utils::jsonObjectFromRequestBody(context, result);
  if (!result.isOk()) {
    return nullptr;
  }
  // A missing or non-string field reads as an empty string and is left for the native login to
  // judge.
  return new client_server_protocol::LoginRequest(
      client_server_protocol::Request::generateRequestId(),
      body.value(QStringLiteral("userName")).toString(),
      body.value(QStringLiteral("password")).toString(), ClientType::Web, QString(), false);
}

void PostLoginJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &login = static_cast<const client_server_protocol::LoginResponse &>(response);
  // One text for every refusal, so that the answer does not tell which user names exist.
  if (login.status() != LoginResponseStatus::Success) {
    JsonResponse(401, QStringLiteral("The username or password is invalid."))
        .send(context->response());
    return;
  }
  // The cookie travels in a header, so it has to be set before the body is sent.
  MorvekUserSessionIdCookie(login.userSessionId()).setTo(context->response());
  JsonResponse(QJsonObject{{QStringLiteral("userId"), login.userId()}}).send(context->response());
}

}  // namespace http_request_processor_impl
