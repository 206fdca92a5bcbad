#pragma once

#include "SmtpClient.h"

namespace email_kit_impl {

// The client behind SmtpClient::create. Delivery is not built yet: every accepted message
// fails with ConnectionError on the next event-loop turn, so callers get their answer.
class SmtpClientImpl : public SmtpClient {
  Q_OBJECT

 public:
  SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName, QObject *parent);

  SmtpClientConfig config() const override { return m_config; }
  QString sessionName() const override { return m_sessionName; }
  bool send(const EmailMessage &message, const QString &mailTag) override;

 private:
  SmtpClientConfig m_config;
  QString m_sessionName;
};

}  // namespace email_kit_impl
