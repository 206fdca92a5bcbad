/*
 * Creates SMTP clients and decides whether a message may be sent at all. create returns the real
 * implementation unless a test factory is installed; that factory and the test delays and timeouts
 * are set through static functions, not on one client. isSendable stops at the first failed check
 * and logs the reason.
 */
#include "SmtpClient.h"

#include <QDebug>

#include "impl/SmtpClientImpl.h"
#include "impl/SmtpSocket.h"

namespace {

SmtpClient::Factory &factoryForTesting() {
  // Starts empty, which makes create fall through to SmtpClientImpl.
  static SmtpClient::Factory factory;
  return factory;
}

// A line break would let the address end the SMTP command and start another.
bool hasLineBreak(const QString &address) {
  return address.contains(QLatin1Char('\r')) || address.contains(QLatin1Char('\n'));
}

}  // namespace

SmtpClient::SmtpClient(QObject *parent) : QObject(parent) { registerSmtpClientErrorMetaType(); }

SmtpClient *SmtpClient::create(const SmtpClientConfig &config, const QString &sessionName,
                               QObject *parent) {
  if (const Factory &factory = factoryForTesting()) {
    return factory(config, sessionName, parent);
  }
  return new email_kit_impl::SmtpClientImpl(config, sessionName, parent);
}

void SmtpClient::setFactoryForTesting(Factory factory) {
  // Affects later create calls only; clients that already exist stay as they are.
  factoryForTesting() = std::move(factory);
}

void SmtpClient::setReconnectDelayForTesting(int millis) {
  email_kit_impl::SmtpSocket::setReconnectDelayMillis(millis);
}

void SmtpClient::setTimeoutsForTesting(const SmtpTimeouts &timeouts) {
  email_kit_impl::SmtpSocket::setTimeouts(timeouts);
}

bool SmtpClient::isSendable(const EmailMessage &message, const SmtpClientConfig &config) {
  // Tested before the recipients because a default-constructed message has none either, and the
  // log should name the real cause.
  if (message.isNull()) {
    qWarning() << "Mail message is null";
    return false;
  }
  if (config.isNull()) {
    qCritical() << "SMTP config is is null";
    return false;
  }
  if (message.recipients().isEmpty()) {
    qWarning() << "Mail message has no recipients";
    return false;
  }
  if (hasLineBreak(message.sender().address())) {
    qWarning() << "Refused sender address with a line break:" << message.sender().address();
    return false;
  }
  // One bad address refuses the whole message: with "a@x" and "b@x\n" the loop returns false at
  // the second, whatever the first was.
  for (const EmailAddress &recipient : message.recipients()) {
    if (hasLineBreak(recipient.address())) {
      qWarning() << "Refused recipient address with a line break:" << recipient.address();
      return false;
    }
  }
  return true;
}
