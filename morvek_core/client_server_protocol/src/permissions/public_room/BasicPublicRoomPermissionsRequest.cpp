/*
 * Implements a request that consists of its request id alone; the shared id-only helpers read it,
 * write it and turn it into text.
 */
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

// The base gets the message type without an id, which leaves the id to the base's default.
BasicPublicRoomPermissionsRequest::BasicPublicRoomPermissionsRequest()
    : Request(NetworkMessageType::BasicPublicRoomPermissionsRequest) {}

BasicPublicRoomPermissionsRequest::BasicPublicRoomPermissionsRequest(qint32 requestId)
    : Request(NetworkMessageType::BasicPublicRoomPermissionsRequest, requestId) {}

BasicPublicRoomPermissionsRequest BasicPublicRoomPermissionsRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<BasicPublicRoomPermissionsRequest>(
      args);
}

ArgList BasicPublicRoomPermissionsRequest::toArgs() const {
  // The id is kept in the Request base, so the helper is given the message itself.
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString BasicPublicRoomPermissionsRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
