#pragma once

#include "SmtpClient.h"
#include "impl/MailMessageQueue.h"

namespace email_kit_impl {

class SmtpMailSender;
class SmtpSocket;

// The client behind SmtpClient::create: a queue of accepted messages sent one at a time over
// one connection. Messages still queued when it goes are kept in the session's backup file
// and sent by the next client of that session name.
class SmtpClientImpl : public SmtpClient {
  Q_OBJECT

 public:
  SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName, QObject *parent);
  // Backs up the queue; no signal for what is left.
  ~SmtpClientImpl() override;

  SmtpClientConfig config() const override { return m_config; }
  QString sessionName() const override { return m_sessionName; }
  bool send(const EmailMessage &message, const QString &mailTag) override;

 private slots:
  void onSocketStateChanged();
  void onMailSenderStateChanged();
  void onReplyTimedOut();

 private:
  void startNextTransfer();
  void dropSender();
  void finishQueue(SmtpClientError error);

  SmtpClientConfig m_config;
  QString m_sessionName;
  MailMessageQueue m_queue;
  MailMessageQueueItem m_currentItem;
  SmtpSocket *m_socket;
  SmtpMailSender *m_sender = nullptr;
};

}  // namespace email_kit_impl
