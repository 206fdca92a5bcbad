/*
 * Turns the answer to a room rename into wire items and back. Response already holds the request
 * id and the error, so the shared helpers for such plain answers do the work in both directions.
 */
#include "room/RenamePublicRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

RenamePublicRoomResponse::RenamePublicRoomResponse()
    : Response(NetworkMessageType::RenamePublicRoomResponse) {}

RenamePublicRoomResponse::RenamePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::RenamePublicRoomResponse, requestId, error) {}

RenamePublicRoomResponse RenamePublicRoomResponse::fromArgs(const ArgList &args) {
  return readActionResponse<RenamePublicRoomResponse>(args);
}

// The new name is not sent back; the request id links the answer to its request.
ArgList RenamePublicRoomResponse::toArgs() const { return actionResponseArgs(*this); }

QString RenamePublicRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
