#include "room/SetCanUsersSelfRemoveFromRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse()
    : Response(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse) {}

SetCanUsersSelfRemoveFromRoomResponse::SetCanUsersSelfRemoveFromRoomResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse, requestId, error) {}

SetCanUsersSelfRemoveFromRoomResponse SetCanUsersSelfRemoveFromRoomResponse::fromArgs(
    const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse, args, &items)) {
    return SetCanUsersSelfRemoveFromRoomResponse();
  }
  return SetCanUsersSelfRemoveFromRoomResponse(items.requestId, items.error);
}

ArgList SetCanUsersSelfRemoveFromRoomResponse::toArgs() const { return outcomeArgs(*this); }

QString SetCanUsersSelfRemoveFromRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
