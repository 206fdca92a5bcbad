/*
 * Sends a fixed message through the stored SMTP options to the address in the request and answers
 * with an error text, empty on success. Bad options, a bad recipient or a refused send are
 * answered at once. Otherwise the SMTP client's signal and the timer race, and answer() keeps the
 * first outcome.
 */
#include "impl/SendTestEmailRequestHandler.h"

#include <QDebug>
#include <QTimer>

#include "EmailAddress.h"
#include "EmailAddressInputValidator.h"
#include "EmailMessage.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "SmtpClientConfig.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"

namespace network_message_processor_impl {

namespace {

// A function-local static holds the one time-out shared by all handlers; returning a reference
// lets the test setter change it.
int &timeoutMillis() {
  static int millis = SendTestEmailRequestHandler::kDefaultTimeoutMillis;
  return millis;
}

}  // namespace

void SendTestEmailRequestHandler::setTimeoutMillisForTesting(int millis) {
  timeoutMillis() = millis;
}

SendTestEmailRequestHandler::SendTestEmailRequestHandler(
    const client_server_protocol::SendTestEmailRequest &request)
    : m_request(request) {}

void SendTestEmailRequestHandler::startAndDeleteLater() {
  const SmtpServerOptions options = m_server->engine()->serverPropertyEngine()->smtpServerOptions();
  // Checked before the recipient, so with both invalid the client is told about the options.
  if (!options.isValid()) {
    answer(QStringLiteral("Invalid SMTP options"));
    return;
  }
  const QString &recipient = m_request.recipientEmailAddress();
  if (!EmailAddressInputValidator().validate(recipient).isValid()) {
    answer(QStringLiteral("Invalid SMTP Recipient Email address"));
    return;
  }
  const SmtpClientConfig config(
      options.useSmtpsProtocol() ? SmtpConnectionMode::Smtps : SmtpConnectionMode::Smtp,
      options.smtpServerHost(), options.smtpServerPort(), options.userName(), options.password(),
      options.isUnencryptedSmtpConnectionAllowed());
  const EmailMessage message(
      EmailAddress(options.senderEmail(), options.senderDisplayName()),
      {EmailAddress(recipient, recipient)}, QStringLiteral("Test Email from Morvek server"),
      QStringLiteral(
          "If you receive this message, it means that SMTP for Morvek server settings are "
          "correct."),
      EmailMessage::PlainText);
  SmtpClient *client = SmtpClient::create(config, QString(), this);
  // The connection has to exist before send(), or an outcome reported early would be lost.
  connect(client, &SmtpClient::mailMessageSendingFinished, this,
          &SendTestEmailRequestHandler::onMailMessageSendingFinished);
  if (!client->send(message, QString())) {
    answer(QStringLiteral("SmtpClient::send failed"));
    return;
  }
  // The timer starts only once send() has accepted the message, and takes the time-out in force at
  // that moment; a later change does not affect it.
  QTimer::singleShot(timeoutMillis(), this, &SendTestEmailRequestHandler::onTimeout);
}

void SendTestEmailRequestHandler::onTimeout() {
  // answer() has the same check, but without this one the warning below would also be logged for
  // requests already answered.
  if (m_isAnswered) {
    return;
  }
  qWarning().noquote() << "The test e-mail got no outcome from the SMTP server within"
                       << timeoutMillis() << "ms";
  answer(SmtpClientError(SmtpClientError::ConnectionError).description());
}

void SendTestEmailRequestHandler::onMailMessageSendingFinished(const QString &,
                                                               const SmtpClientError &error) {
  // An empty string stands for success, so the response needs no separate status.
  answer(error == SmtpClientError::NoError ? QString() : error.description());
}

void SendTestEmailRequestHandler::answer(const QString &errorText) {
  if (m_isAnswered) {
    return;
  }
  m_isAnswered = true;
  finalize(new client_server_protocol::SendTestEmailResponse(m_request.requestId(), errorText));
}

}  // namespace network_message_processor_impl
