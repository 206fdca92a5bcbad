/*
 * Reads the directory-server options from the server properties and answers with a version of them
 * in which the administrator password is replaced by a null string.
 */
#include "impl/DirectoryServerOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"

namespace network_message_processor_impl {

DirectoryServerOptionsRequestHandler::DirectoryServerOptionsRequestHandler(
    const client_server_protocol::DirectoryServerOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *DirectoryServerOptionsRequestHandler::handle() {
  const DirectoryServerOptions stored =
      m_server->engine()->serverPropertyEngine()->directoryServerOptions();
  // Only the answer loses the password: nothing is written back here, so the stored options keep
  // it.
  return new client_server_protocol::DirectoryServerOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError(),
      directoryServerOptionsWithAdminPassword(stored, QString()));
}

}  // namespace network_message_processor_impl
