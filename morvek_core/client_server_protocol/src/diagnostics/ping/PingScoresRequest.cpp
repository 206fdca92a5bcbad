/*
 * Turns the scores request, whose only item is the request id, into an argument list and back.
 * Reading, writing and the text form all go through the shared request-id-only helpers, so the
 * class adds just its message type.
 */
#include "diagnostics/ping/PingScoresRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

PingScoresRequest::PingScoresRequest() : Request(NetworkMessageType::PingScoresRequest) {}

PingScoresRequest::PingScoresRequest(qint32 requestId)
    : Request(NetworkMessageType::PingScoresRequest, requestId) {}

PingScoresRequest PingScoresRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<PingScoresRequest>(args);
}

ArgList PingScoresRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString PingScoresRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
