/*
 * Carries a request whose whole body is its id: reading, writing and the text form each go through
 * a shared id-only helper, so this class adds nothing but its message type.
 */
#include "user_picture/UserPicturesChecksumRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

UserPicturesChecksumRequest::UserPicturesChecksumRequest()
    : Request(NetworkMessageType::UserPicturesChecksumRequest) {}

UserPicturesChecksumRequest::UserPicturesChecksumRequest(qint32 requestId)
    : Request(NetworkMessageType::UserPicturesChecksumRequest, requestId) {}

UserPicturesChecksumRequest UserPicturesChecksumRequest::fromArgs(const ArgList &args) {
  // The class is named as the template argument because args alone cannot tell the helper which
  // request type to build.
  return client_server_protocol_impl::readRequestIdOnly<UserPicturesChecksumRequest>(args);
}

ArgList UserPicturesChecksumRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString UserPicturesChecksumRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
