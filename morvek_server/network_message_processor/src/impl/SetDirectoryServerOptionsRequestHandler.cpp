/*
 * Replaces the stored directory-server options with the requested ones after settling which
 * administrator password goes in. The final options are built by
 * directoryServerOptionsWithAdminPassword and saved in one call.
 */
#include "impl/SetDirectoryServerOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"

namespace network_message_processor_impl {

SetDirectoryServerOptionsRequestHandler::SetDirectoryServerOptionsRequestHandler(
    const client_server_protocol::SetDirectoryServerOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetDirectoryServerOptionsRequestHandler::handle() {
  ServerPropertyEngine *properties = m_server->engine()->serverPropertyEngine();
  const DirectoryServerOptions &requested = m_request.directoryServerOptions();
  // The flag decides, not the text: with it set, even an empty requested password is used. The
  // stored password has to be read before the setter below replaces the options.
  const QString adminPassword = m_request.changeAdminPassword()
                                    ? requested.adminPassword()
                                    : properties->directoryServerOptions().adminPassword();
  properties->setDirectoryServerOptions(
      directoryServerOptionsWithAdminPassword(requested, adminPassword));
  return new client_server_protocol::SetDirectoryServerOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
