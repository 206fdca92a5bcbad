/*
 * Implements a request whose sole content is its request id. Reading, writing and text all go
 * through the shared id-only helpers, so this class adds just its message type and its name.
 */
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

BasicGlobalPermissionsRequest::BasicGlobalPermissionsRequest()
    : Request(NetworkMessageType::BasicGlobalPermissionsRequest) {}

BasicGlobalPermissionsRequest::BasicGlobalPermissionsRequest(qint32 requestId)
    : Request(NetworkMessageType::BasicGlobalPermissionsRequest, requestId) {}

BasicGlobalPermissionsRequest BasicGlobalPermissionsRequest::fromArgs(const ArgList &args) {
  // The template argument decides which request class the shared reader returns; the list itself
  // holds no type.
  return client_server_protocol_impl::readRequestIdOnly<BasicGlobalPermissionsRequest>(args);
}

ArgList BasicGlobalPermissionsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString BasicGlobalPermissionsRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
