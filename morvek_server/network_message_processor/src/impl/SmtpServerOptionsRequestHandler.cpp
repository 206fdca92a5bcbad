/*
 * Answers a request for the SMTP options by reading them from the server property engine and
 * wrapping them in a response with a default ResponseError.
 */
#include "impl/SmtpServerOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"

namespace network_message_processor_impl {

SmtpServerOptionsRequestHandler::SmtpServerOptionsRequestHandler(
    const client_server_protocol::SmtpServerOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SmtpServerOptionsRequestHandler::handle() {
  // The options pass through the helper before they reach the response; handing them over directly
  // would send them as stored.
  return new client_server_protocol::SmtpServerOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError(),
      smtpServerOptionsWithPassword(m_server->engine()->serverPropertyEngine()->smtpServerOptions(),
                                    QString()));
}

}  // namespace network_message_processor_impl
