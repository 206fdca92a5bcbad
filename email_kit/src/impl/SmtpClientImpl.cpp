#include "impl/SmtpClientImpl.h"

#include <QDebug>
#include <QTimer>

namespace email_kit_impl {

SmtpClientImpl::SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName,
                               QObject *parent)
    : SmtpClient(parent), m_config(config), m_sessionName(sessionName) {}

bool SmtpClientImpl::send(const EmailMessage &message, const QString &mailTag) {
  if (!isSendable(message, m_config)) {
    return false;
  }
  QTimer::singleShot(0, this, [this, mailTag] {
    qWarning() << "E-mail delivery is not built into this server yet; the mail is not sent";
    emit mailMessageSendingFinished(mailTag, SmtpClientError::ConnectionError);
  });
  return true;
}

}  // namespace email_kit_impl
