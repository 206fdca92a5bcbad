/*
 * Turns the reply about automatic joining into an argument list and back. The class adds no fields
 * to Response, so the shared action-response helpers do the reading and writing.
 */
#include "room/SetAutoAddNewUsersToRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse()
    : Response(NetworkMessageType::SetAutoAddNewUsersToRoomResponse) {}

SetAutoAddNewUsersToRoomResponse::SetAutoAddNewUsersToRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::SetAutoAddNewUsersToRoomResponse, requestId, error) {}

SetAutoAddNewUsersToRoomResponse SetAutoAddNewUsersToRoomResponse::fromArgs(const ArgList &args) {
  // The template argument is the class to build, so the shared reader can return this type without
  // knowing the message beforehand.
  return readActionResponse<SetAutoAddNewUsersToRoomResponse>(args);
}

ArgList SetAutoAddNewUsersToRoomResponse::toArgs() const { return actionResponseArgs(*this); }

QString SetAutoAddNewUsersToRoomResponse::toString() const {
  // The base text goes in as the second argument, and with no fields of its own to add the builder
  // is finished at once.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
