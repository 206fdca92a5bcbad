/*
 * Stores the SMTP server options from a request, keeping the stored password when the requested
 * one is empty.
 */
#include "impl/SetSmtpServerOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"

namespace network_message_processor_impl {

SetSmtpServerOptionsRequestHandler::SetSmtpServerOptionsRequestHandler(
    const client_server_protocol::SetSmtpServerOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetSmtpServerOptionsRequestHandler::handle() {
  ServerPropertyEngine *properties = m_server->engine()->serverPropertyEngine();
  SmtpServerOptions options = m_request.smtpServerOptions();
  // An empty password means no change, so this request cannot clear a stored one. The
  // directory-server handler uses a separate flag for that choice instead.
  if (options.password().isEmpty()) {
    options = smtpServerOptionsWithPassword(options, properties->smtpServerOptions().password());
  }
  properties->setSmtpServerOptions(options);
  return new client_server_protocol::SetSmtpServerOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
