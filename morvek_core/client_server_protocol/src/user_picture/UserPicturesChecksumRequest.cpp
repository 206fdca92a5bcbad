#include "user_picture/UserPicturesChecksumRequest.h"

#include "core/MessageClassName.h"
#include "impl/SimpleMessageForms.h"

namespace client_server_protocol {

UserPicturesChecksumRequest::UserPicturesChecksumRequest()
    : Request(NetworkMessageType::UserPicturesChecksumRequest) {}

UserPicturesChecksumRequest::UserPicturesChecksumRequest(qint32 requestId)
    : Request(NetworkMessageType::UserPicturesChecksumRequest, requestId) {}

UserPicturesChecksumRequest UserPicturesChecksumRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::requestIdOnlyFromArgs<UserPicturesChecksumRequest>(args);
}

ArgList UserPicturesChecksumRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString UserPicturesChecksumRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
