#include "room/SetCanUsersSelfAddToRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse()
    : Response(NetworkMessageType::SetCanUsersSelfAddToRoomResponse) {}

SetCanUsersSelfAddToRoomResponse::SetCanUsersSelfAddToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::SetCanUsersSelfAddToRoomResponse, requestId, error) {}

SetCanUsersSelfAddToRoomResponse SetCanUsersSelfAddToRoomResponse::fromArgs(const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::SetCanUsersSelfAddToRoomResponse, args, &items)) {
    return SetCanUsersSelfAddToRoomResponse();
  }
  return SetCanUsersSelfAddToRoomResponse(items.requestId, items.error);
}

ArgList SetCanUsersSelfAddToRoomResponse::toArgs() const { return outcomeArgs(*this); }

QString SetCanUsersSelfAddToRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
