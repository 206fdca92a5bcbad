/*
 * Reads, writes and prints a delete command that consists of a request id alone, using the shared
 * request-id-only helpers for all three.
 */
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

DeleteServerCrashReportsRequest::DeleteServerCrashReportsRequest()
    : Request(NetworkMessageType::DeleteServerCrashReportsRequest) {}

DeleteServerCrashReportsRequest::DeleteServerCrashReportsRequest(qint32 requestId)
    : Request(NetworkMessageType::DeleteServerCrashReportsRequest, requestId) {}

// The helper learns which class to build from its template argument, since a static method has no
// object to take the type from.
DeleteServerCrashReportsRequest DeleteServerCrashReportsRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<DeleteServerCrashReportsRequest>(args);
}

ArgList DeleteServerCrashReportsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString DeleteServerCrashReportsRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
