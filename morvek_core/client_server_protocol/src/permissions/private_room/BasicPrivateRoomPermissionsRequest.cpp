/*
 * Implements a request whose sole item is its request id, so parsing, writing and printing are
 * handed to the shared id-only helpers.
 */
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

// Sets the type but gives the base no id, unlike the constructor below.
BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest()
    : Request(NetworkMessageType::BasicPrivateRoomPermissionsRequest) {}

BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest(qint32 requestId)
    : Request(NetworkMessageType::BasicPrivateRoomPermissionsRequest, requestId) {}

BasicPrivateRoomPermissionsRequest BasicPrivateRoomPermissionsRequest::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<BasicPrivateRoomPermissionsRequest>(
      args);
}

ArgList BasicPrivateRoomPermissionsRequest::toArgs() const {
  // Takes the whole message because the id is held by the Request base; this class has no data to
  // add.
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString BasicPrivateRoomPermissionsRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
