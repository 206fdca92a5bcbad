/*
 * Turns the reply to a picture change into an argument list and back, using the shared
 * action-response helpers because the class has no fields of its own.
 */
#include "room_picture/SetRoomPictureResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetRoomPictureResponse::SetRoomPictureResponse()
    : Response(NetworkMessageType::SetRoomPictureResponse) {}

// Setting and removing share this reply; which of the two was asked is known only from the
// request.
SetRoomPictureResponse::SetRoomPictureResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetRoomPictureResponse, requestId, error) {}

SetRoomPictureResponse SetRoomPictureResponse::fromArgs(const ArgList &args) {
  return readActionResponse<SetRoomPictureResponse>(args);
}

ArgList SetRoomPictureResponse::toArgs() const { return actionResponseArgs(*this); }

QString SetRoomPictureResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
