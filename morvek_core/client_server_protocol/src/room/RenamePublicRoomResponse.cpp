#include "room/RenamePublicRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

RenamePublicRoomResponse::RenamePublicRoomResponse()
    : Response(NetworkMessageType::RenamePublicRoomResponse) {}

RenamePublicRoomResponse::RenamePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::RenamePublicRoomResponse, requestId, error) {}

RenamePublicRoomResponse RenamePublicRoomResponse::fromArgs(const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::RenamePublicRoomResponse, args, &items)) {
    return RenamePublicRoomResponse();
  }
  return RenamePublicRoomResponse(items.requestId, items.error);
}

ArgList RenamePublicRoomResponse::toArgs() const { return outcomeArgs(*this); }

QString RenamePublicRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
