/*
 * Checks that a self-registering user may have a verification code, draws one, mails it and
 * answers the request once. The answer can come from a failed check, a refused send, the SMTP
 * client's signal or the time-out. All four go through answer(), whose flag lets only the first
 * one reach finalize(). The handler works asynchronously, so it overrides startAndDeleteLater()
 * rather than returning a response from handle().
 */
#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"

#include <QTimer>

#include "EmailAddress.h"
#include "EmailMessage.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "SmtpClient.h"
#include "SmtpClientConfig.h"
#include "TakenUserNames.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"

using client_server_protocol::SendEmailAddressVerificationCodeError;

namespace network_message_processor_impl {

SendEmailAddressVerificationCodeRequestHandler::SendEmailAddressVerificationCodeRequestHandler(
    const client_server_protocol::SendEmailAddressVerificationCodeRequest &request)
    : m_request(request) {}

void SendEmailAddressVerificationCodeRequestHandler::startAndDeleteLater() {
  // The timer starts before the checks, so the time-out covers the whole run, 15000 ms unless set
  // otherwise. With this as its context object, Qt drops the callback if the handler is destroyed
  // first.
  QTimer::singleShot(m_sendTimeoutMillis, Qt::CoarseTimer, this,
                     [this] { answer(SendEmailAddressVerificationCodeError::TimedOut); });
  const SendEmailAddressVerificationCodeError error = preliminaryError();
  if (error != SendEmailAddressVerificationCodeError::NoError) {
    answer(error);
    return;
  }
  // preliminaryError() has already ruled out null SMTP options, which is why they are used here
  // without another check.
  const SmtpServerOptions options = m_server->engine()->serverPropertyEngine()->smtpServerOptions();
  const QString senderName = options.senderDisplayName().isEmpty() ? QStringLiteral("Morvek Server")
                                                                   : options.senderDisplayName();
  // The code is drawn only after the checks have passed, so a refused request creates no
  // verification record.
  const EmailAddressVerificationData record =
      EmailAddressVerificationDataPool::instance(m_server)->createVerificationData(
          m_request.userName(), m_request.emailAddress());
  const EmailMessage message(
      EmailAddress(options.senderEmail(), senderName),
      {EmailAddress(m_request.emailAddress(), m_request.userName())},
      QStringLiteral("Email Address Verification Code"),
      QStringLiteral("Your verification code is: ") + record.m_verificationCode,
      EmailMessage::PlainText);
  const SmtpClientConfig config(
      options.useSmtpsProtocol() ? SmtpConnectionMode::Smtps : SmtpConnectionMode::Smtp,
      options.smtpServerHost(), options.smtpServerPort(), options.userName(), options.password(),
      options.isUnencryptedSmtpConnectionAllowed());
  SmtpClient *client = SmtpClient::create(config, QString(), this);
  // Connected before send(), so that an outcome reported early is not missed.
  connect(client, &SmtpClient::mailMessageSendingFinished, this,
          &SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished);
  // A false return is answered at once instead of waiting for the signal or the timer; should
  // either still arrive, answer() ignores it.
  if (!client->send(message, QString())) {
    answer(SendEmailAddressVerificationCodeError::EmailSendingError,
           QStringLiteral("SmtpClient::send failed"));
  }
}

// The first failing check decides the error, so the order matters to the client: when both name
// and address are in use, it gets UsernameIsAlreadyInUse. The registration switches come first and
// spare the user look-ups when no code would be sent anyway.
SendEmailAddressVerificationCodeError
SendEmailAddressVerificationCodeRequestHandler::preliminaryError() const {
  Engine *engine = m_server->engine();
  const UserSelfRegistrationOptions registration =
      engine->serverPropertyEngine()->userSelfRegistrationOptions();
  if (!registration.isUserSelfRegistrationEnabled()) {
    return SendEmailAddressVerificationCodeError::UserSelfRegistrationDisabled;
  }
  if (!registration.isEmailVerificationRequired()) {
    return SendEmailAddressVerificationCodeError::EmailAddressVerificationDisabled;
  }
  if (TakenUserNames(engine->userEngine()->allUsers()).contains(m_request.userName())) {
    return SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse;
  }
  if (!engine->userEngine()->userByEmailAddress(m_request.emailAddress()).isNull()) {
    return SendEmailAddressVerificationCodeError::EmailAddressIsAlreadyInUse;
  }
  if (engine->serverPropertyEngine()->smtpServerOptions().isNull()) {
    return SendEmailAddressVerificationCodeError::InvalidSmtpServerOptions;
  }
  return SendEmailAddressVerificationCodeError::NoError;
}

void SendEmailAddressVerificationCodeRequestHandler::onMailMessageSendingFinished(
    const QString &, const SmtpClientError &error) {
  // The client's numeric error value goes into the text, after the prefix, while the error code
  // stays EmailSendingError for every SMTP failure.
  if (error == SmtpClientError::NoError) {
    answer(SendEmailAddressVerificationCodeError::NoError);
  } else {
    answer(SendEmailAddressVerificationCodeError::EmailSendingError,
           QStringLiteral("SmtpClient::ErrorCode: ") + QString::number(error.value()));
  }
}

void SendEmailAddressVerificationCodeRequestHandler::answer(
    SendEmailAddressVerificationCodeError error, const QString &errorString) {
  // A late time-out or SMTP outcome ends here, so finalize() runs once per request.
  if (m_isAnswered) {
    return;
  }
  m_isAnswered = true;
  finalize(new client_server_protocol::SendEmailAddressVerificationCodeResponse(
      m_request.requestId(), error, errorString));
}

}  // namespace network_message_processor_impl
