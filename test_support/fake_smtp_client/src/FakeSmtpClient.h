#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "EmailMessage.h"
#include "SmtpClient.h"
#include "SmtpClientConfig.h"
#include "SmtpClientError.h"

namespace test_support {

// One message a fake client accepted, with the settings of the client that took it.
struct FakeSentMail {
  SmtpClientConfig config;
  QString sessionName;
  EmailMessage message;
  QString mailTag;
};

class FakeSmtpClient;

// While it lives, SmtpClient::create builds FakeSmtpClients that record every accepted message
// here (the records outlive the clients) and finish as told. Main thread; one at a time.
class FakeSmtpClientFactory {
 public:
  FakeSmtpClientFactory();
  // The real client is back.
  ~FakeSmtpClientFactory();
  FakeSmtpClientFactory(const FakeSmtpClientFactory &) = delete;
  FakeSmtpClientFactory &operator=(const FakeSmtpClientFactory &) = delete;

  // Accepted messages finish with this error on the next event-loop turn; NoError until set.
  void setFinishError(SmtpClientError error) { m_finishError = error; }
  // Accepted messages stay pending until finishPending.
  void setNeverFinish() { m_finishError.reset(); }
  // send returns false for every message, as a client refusing it would.
  void setRefusingSend(bool isRefusingSend) { m_isRefusingSend = isRefusingSend; }

  // Clients are never dropped from the list, so it counts every one made.
  int createdClientCount() const { return int(m_clients.size()); }
  const QList<FakeSentMail> &sentMails() const { return m_sentMails; }
  // Finishes, at once, every pending message of the clients still alive.
  void finishPending(SmtpClientError error);

 private:
  friend class FakeSmtpClient;

  std::optional<SmtpClientError> m_finishError = SmtpClientError::NoError;
  bool m_isRefusingSend = false;
  QList<FakeSentMail> m_sentMails;
  QList<QPointer<FakeSmtpClient>> m_clients;
};

// Applies the refusals of the real client, then records instead of sending.
class FakeSmtpClient : public SmtpClient {
  Q_OBJECT

 public:
  FakeSmtpClient(FakeSmtpClientFactory *factory, const SmtpClientConfig &config,
                 const QString &sessionName, QObject *parent);

  SmtpClientConfig config() const override { return m_config; }
  QString sessionName() const override { return m_sessionName; }
  bool send(const EmailMessage &message, const QString &mailTag) override;

  void finishPending(SmtpClientError error);

 private:
  FakeSmtpClientFactory *m_factory;
  SmtpClientConfig m_config;
  QString m_sessionName;
  QList<QString> m_pendingMailTags;
};

}  // namespace test_support
