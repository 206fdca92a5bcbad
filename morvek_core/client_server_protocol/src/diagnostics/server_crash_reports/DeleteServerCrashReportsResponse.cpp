/*
 * Answers the deletion of crash reports with a request id and an error. fromArgs and toArgs both
 * go through the shared action-response helpers, so the item layout is decided there and not here.
 */
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

DeleteServerCrashReportsResponse::DeleteServerCrashReportsResponse()
    : Response(NetworkMessageType::DeleteServerCrashReportsResponse) {}

DeleteServerCrashReportsResponse::DeleteServerCrashReportsResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::DeleteServerCrashReportsResponse, requestId, error) {}

DeleteServerCrashReportsResponse DeleteServerCrashReportsResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<DeleteServerCrashReportsResponse>(args);
}

ArgList DeleteServerCrashReportsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

// There are no fields of its own to add, so the builder is turned into text at once.
QString DeleteServerCrashReportsResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
