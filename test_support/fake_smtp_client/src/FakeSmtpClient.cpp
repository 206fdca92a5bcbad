#include "FakeSmtpClient.h"

#include <QTimer>
#include <utility>

namespace test_support {

FakeSmtpClientFactory::FakeSmtpClientFactory() {
  SmtpClient::setFactoryForTesting(
      [this](const SmtpClientConfig &config, const QString &sessionName, QObject *parent) {
        auto *client = new FakeSmtpClient(this, config, sessionName, parent);
        m_clients.append(client);
        return client;
      });
}

FakeSmtpClientFactory::~FakeSmtpClientFactory() { SmtpClient::setFactoryForTesting({}); }

void FakeSmtpClientFactory::finishPending(SmtpClientError error) {
  for (const QPointer<FakeSmtpClient> &client : QList(m_clients)) {
    if (client) {
      client->finishPending(error);
    }
  }
}

FakeSmtpClient::FakeSmtpClient(FakeSmtpClientFactory *factory, const SmtpClientConfig &config,
                               const QString &sessionName, QObject *parent)
    : SmtpClient(parent), m_factory(factory), m_config(config), m_sessionName(sessionName) {}

bool FakeSmtpClient::send(const EmailMessage &message, const QString &mailTag) {
  if (m_factory->m_isRefusingSend || !isSendable(message, m_config)) {
    return false;
  }
  m_factory->m_sentMails.append({m_config, m_sessionName, message, mailTag});
  if (const std::optional<SmtpClientError> error = m_factory->m_finishError) {
    QTimer::singleShot(0, this, [this, mailTag, error] {
      emit mailMessageSendingFinished(mailTag, *error);
    });
  } else {
    m_pendingMailTags.append(mailTag);
  }
  return true;
}

void FakeSmtpClient::finishPending(SmtpClientError error) {
  const QList<QString> mailTags = std::exchange(m_pendingMailTags, {});
  for (const QString &mailTag : mailTags) {
    emit mailMessageSendingFinished(mailTag, error);
  }
}

}  // namespace test_support
