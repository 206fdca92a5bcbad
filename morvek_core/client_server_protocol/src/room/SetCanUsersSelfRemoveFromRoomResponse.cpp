/*
 * Turns the reply about users removing themselves into an argument list and back. State is held by
 * the Response base alone, and shared helpers do the conversion in both directions.
 */
#include "room/SetCanUsersSelfRemoveFromRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse()
    : Response(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse) {}

// The error is supplied by the caller here, while the default constructor leaves both it and the
// request id to the base.
SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse, requestId, error) {}

SetCanUsersSelfRemoveFromRoomResponse SetCanUsersSelfRemoveFromRoomResponse::fromArgs(
    const ArgList &args) {
  // Uses the same reader as the other plain action replies; only the type in the template argument
  // differs.
  return readActionResponse<SetCanUsersSelfRemoveFromRoomResponse>(args);
}

ArgList SetCanUsersSelfRemoveFromRoomResponse::toArgs() const { return actionResponseArgs(*this); }

QString SetCanUsersSelfRemoveFromRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
