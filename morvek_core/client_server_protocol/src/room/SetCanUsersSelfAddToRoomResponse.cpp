/*
 * Turns the reply about users adding themselves into an argument list and back. It holds nothing
 * beyond the Response part, which is why each conversion is a single call to a shared helper.
 */
#include "room/SetCanUsersSelfAddToRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse()
    : Response(NetworkMessageType::SetCanUsersSelfAddToRoomResponse) {}

// Request id and error go straight to the base; the default constructor above passes only the
// message type.
SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::SetCanUsersSelfAddToRoomResponse, requestId, error) {}

SetCanUsersSelfAddToRoomResponse SetCanUsersSelfAddToRoomResponse::fromArgs(const ArgList &args) {
  return readActionResponse<SetCanUsersSelfAddToRoomResponse>(args);
}

ArgList SetCanUsersSelfAddToRoomResponse::toArgs() const { return actionResponseArgs(*this); }

QString SetCanUsersSelfAddToRoomResponse::toString() const {
  // A field added to this class would have to be added to the builder here, since the base text
  // cannot include it.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
