#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"

#include "core/MessageClassName.h"
#include "impl/SimpleMessageForms.h"

namespace client_server_protocol {

BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest()
    : Request(NetworkMessageType::BasicPrivateRoomPermissionsRequest) {}

BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest(qint32 requestId)
    : Request(NetworkMessageType::BasicPrivateRoomPermissionsRequest, requestId) {}

BasicPrivateRoomPermissionsRequest BasicPrivateRoomPermissionsRequest::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::requestIdOnlyFromArgs<BasicPrivateRoomPermissionsRequest>(
      args);
}

ArgList BasicPrivateRoomPermissionsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString BasicPrivateRoomPermissionsRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
