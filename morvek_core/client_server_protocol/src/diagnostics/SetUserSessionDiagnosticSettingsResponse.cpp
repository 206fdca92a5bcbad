/*
 * Answers with only a request id and an outcome, adding no fields to the base response. Reading
 * and writing go through the helpers shared by such responses, so a change to their wire form
 * belongs there and not here.
 */
#include "diagnostics/SetUserSessionDiagnosticSettingsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetUserSessionDiagnosticSettingsResponse::SetUserSessionDiagnosticSettingsResponse()
    : Response(NetworkMessageType::SetUserSessionDiagnosticSettingsResponse) {}

// The parameters, id then error, are also what lets responseWithError rebuild this class; another
// required parameter type could turn its result into null.
SetUserSessionDiagnosticSettingsResponse::SetUserSessionDiagnosticSettingsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserSessionDiagnosticSettingsResponse, requestId, error) {}

SetUserSessionDiagnosticSettingsResponse SetUserSessionDiagnosticSettingsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetUserSessionDiagnosticSettingsResponse>(
      args);
}

ArgList SetUserSessionDiagnosticSettingsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserSessionDiagnosticSettingsResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
