#include "room/SetAutoAddNewUsersToRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse()
    : Response(NetworkMessageType::SetAutoAddNewUsersToRoomResponse) {}

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::SetAutoAddNewUsersToRoomResponse, requestId, error) {}

SetAutoAddNewUsersToRoomResponse SetAutoAddNewUsersToRoomResponse::fromArgs(const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::SetAutoAddNewUsersToRoomResponse, args, &items)) {
    return SetAutoAddNewUsersToRoomResponse();
  }
  return SetAutoAddNewUsersToRoomResponse(items.requestId, items.error);
}

ArgList SetAutoAddNewUsersToRoomResponse::toArgs() const { return outcomeArgs(*this); }

QString SetAutoAddNewUsersToRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
