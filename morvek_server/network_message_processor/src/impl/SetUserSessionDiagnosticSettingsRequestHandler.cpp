/*
 * Applies the diagnostic settings from the request to the requesting session, and to no other
 * session of the user.
 */
#include "impl/SetUserSessionDiagnosticSettingsRequestHandler.h"

#include "UserSession.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsResponse.h"

namespace network_message_processor_impl {

SetUserSessionDiagnosticSettingsRequestHandler::SetUserSessionDiagnosticSettingsRequestHandler(
    const client_server_protocol::SetUserSessionDiagnosticSettingsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetUserSessionDiagnosticSettingsRequestHandler::handle() {
  UserSession *session = userSession();
  // The session may be missing, so it is tested before use; the settings are then dropped without
  // a log entry.
  if (session != nullptr) {
    session->setUserSessionDiagnosticSettings(m_request.userSessionDiagnosticSettings());
  }
  return new client_server_protocol::SetUserSessionDiagnosticSettingsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
