#pragma once

#include "RequestHandler.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"

namespace network_message_processor_impl {

// Switches the session's echo settings; answers without error, with a session or not.
class SetUserSessionDiagnosticSettingsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserSessionDiagnosticSettingsRequestHandler(
      const client_server_protocol::SetUserSessionDiagnosticSettingsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserSessionDiagnosticSettingsRequest m_request;
};

}  // namespace network_message_processor_impl
