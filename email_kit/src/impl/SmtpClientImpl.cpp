#include "impl/SmtpClientImpl.h"

#include <utility>

#include "impl/MailMessageQueueBackupper.h"
#include "impl/SmtpMailSender.h"
#include "impl/SmtpSocket.h"

namespace email_kit_impl {

SmtpClientImpl::SmtpClientImpl(const SmtpClientConfig &config, const QString &sessionName,
                               QObject *parent)
    : SmtpClient(parent), m_config(config), m_sessionName(sessionName) {
  // A backup file is outside input too: what send would refuse is not sent from it either.
  for (const MailMessageQueueItem &item : MailMessageQueueBackupper::restore(sessionName)) {
    if (isSendable(item.m_message, m_config)) {
      m_queue.append(item);
    }
  }
  m_socket = new SmtpSocket(m_config, this);
  connect(m_socket, &SmtpSocket::stateChanged, this, &SmtpClientImpl::onSocketStateChanged);
  connect(m_socket, &SmtpSocket::replyTimedOut, this, &SmtpClientImpl::onReplyTimedOut);
}

SmtpClientImpl::~SmtpClientImpl() {
  MailMessageQueueBackupper::backup(m_sessionName, m_queue);
  delete m_sender;
  m_socket->disconnect(this);
  delete m_socket;
}

bool SmtpClientImpl::send(const EmailMessage &message, const QString &mailTag) {
  if (!isSendable(message, m_config)) {
    return false;
  }
  m_queue.append(MailMessageQueueItem(message, mailTag));
  // After giving up the socket waits for mail to try again.
  m_socket->restart();
  startNextTransfer();
  return true;
}

void SmtpClientImpl::startNextTransfer() {
  if (m_socket->state() != SmtpSocket::Ready || m_sender != nullptr || m_queue.isEmpty()) {
    return;
  }
  m_currentItem = m_queue.takeFirst();
  m_sender = new SmtpMailSender(m_socket, m_currentItem, this);
  connect(m_sender, &SmtpMailSender::stateChanged, this,
          &SmtpClientImpl::onMailSenderStateChanged);
}

void SmtpClientImpl::onMailSenderStateChanged() {
  const SmtpMailSender::State state = m_sender->state();
  if (state != SmtpMailSender::Sent && state != SmtpMailSender::Failed) {
    return;
  }
  const QString mailTag = m_currentItem.m_mailTag;
  m_currentItem = MailMessageQueueItem();
  dropSender();
  emit mailMessageSendingFinished(mailTag, state == SmtpMailSender::Sent
                                               ? SmtpClientError::NoError
                                               : SmtpClientError::SmtpServerError);
  startNextTransfer();
}

void SmtpClientImpl::onSocketStateChanged() {
  if (m_socket->state() == SmtpSocket::Ready) {
    startNextTransfer();
    return;
  }
  if (m_sender != nullptr) {
    if (m_sender->state() != SmtpMailSender::Sent) {
      m_queue.prepend(m_currentItem);
    }
    m_currentItem = MailMessageQueueItem();
    dropSender();
  }
  if (!m_socket->isStopped()) {
    return;
  }
  const SmtpSocketError &error = m_socket->lastError();
  // Transient failures end here only once the reconnects are used up.
  finishQueue(error.isTransient() ? SmtpClientError::ConnectionError
                                  : error.toSmtpClientError());
}

void SmtpClientImpl::onReplyTimedOut() {
  // The connection closes next, which puts a message in transfer back in the queue; one the
  // server may have taken already fails instead.
  if (m_sender == nullptr || !m_sender->mayHaveBeenTaken()) {
    return;
  }
  const QString mailTag = m_currentItem.m_mailTag;
  m_currentItem = MailMessageQueueItem();
  dropSender();
  emit mailMessageSendingFinished(mailTag, SmtpClientError::ConnectionError);
}

void SmtpClientImpl::dropSender() {
  // It may be emitting the state that brought us here; a later connection's lines are not its.
  m_sender->disconnect(this);
  m_socket->disconnect(m_sender);
  m_sender->deleteLater();
  m_sender = nullptr;
}

void SmtpClientImpl::finishQueue(SmtpClientError error) {
  const MailMessageQueue queue = std::exchange(m_queue, {});
  for (const MailMessageQueueItem &item : queue) {
    emit mailMessageSendingFinished(item.m_mailTag, error);
  }
}

}  // namespace email_kit_impl
