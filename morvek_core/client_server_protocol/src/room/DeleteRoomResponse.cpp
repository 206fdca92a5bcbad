#include "room/DeleteRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

DeleteRoomResponse::DeleteRoomResponse() : Response(NetworkMessageType::DeleteRoomResponse) {}

DeleteRoomResponse::DeleteRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeleteRoomResponse, requestId, error) {}

DeleteRoomResponse DeleteRoomResponse::fromArgs(const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::DeleteRoomResponse, args, &items)) {
    return DeleteRoomResponse();
  }
  return DeleteRoomResponse(items.requestId, items.error);
}

ArgList DeleteRoomResponse::toArgs() const { return outcomeArgs(*this); }

QString DeleteRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
