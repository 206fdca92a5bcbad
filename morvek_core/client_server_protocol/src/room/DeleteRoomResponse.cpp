/*
 * Turns the answer to a room deletion into wire items and back, using the shared helpers for
 * responses that hold a request id and an error and nothing more.
 */
#include "room/DeleteRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

DeleteRoomResponse::DeleteRoomResponse() : Response(NetworkMessageType::DeleteRoomResponse) {}

DeleteRoomResponse::DeleteRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeleteRoomResponse, requestId, error) {}

DeleteRoomResponse DeleteRoomResponse::fromArgs(const ArgList &args) {
  // The template argument tells the shared reader which response class to build.
  return readActionResponse<DeleteRoomResponse>(args);
}

ArgList DeleteRoomResponse::toArgs() const { return actionResponseArgs(*this); }

QString DeleteRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
