/*
 * Supplies just the request half of a bridged handler: neither context nor result is used, so
 * nothing is refused, and no route or response is defined here.
 */
#include "impl/handlers/UsersToRoomsChartJsonRequestHandler.h"

#include "user_to_room_relation/UsersToRoomsChartRequest.h"

namespace http_request_processor_impl {

client_server_protocol::Request *UsersToRoomsChartJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return new client_server_protocol::UsersToRoomsChartRequest(
      client_server_protocol::Request::generateRequestId(), QByteArray());
}

}  // namespace http_request_processor_impl
