/*
 * Lists users as JSON from a chart response. The chart supplies the user ids, and the user engine
 * supplies the data that goes into the answer.
 */
#include "impl/handlers/GetUsersJsonRequestHandler.h"

#include <QJsonArray>

#include "Engine.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/EntityJsonForms.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace http_request_processor_impl {

const HttpRoute &GetUsersJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/users$"));
  return kRoute;
}

void GetUsersJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &chartResponse =
      static_cast<const client_server_protocol::UsersToRoomsChartResponse &>(response);
  // Only the keys of the chart's map are used, not the last-modified values.
  const UserSet users = context->morvekServer()->engine()->userEngine()->usersByUserIds(
      chartResponse.chart().userIdToLastModifiedPairs().keys());
  QJsonArray usersJson;
  for (const User &user : users) {
    usersJson.append(Utils::userToJson(user));
  }
  // With no users the loop adds nothing and the client gets an empty array, so "users" is always
  // present.
  JsonResponse(QJsonObject{{QStringLiteral("users"), usersJson}}).send(context->response());
}

}  // namespace http_request_processor_impl
