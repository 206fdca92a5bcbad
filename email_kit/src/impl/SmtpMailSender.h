#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "EmailMessage.h"
#include "impl/MailMessageQueue.h"
#include "impl/SmtpLine.h"

namespace email_kit_impl {

class SmtpSocket;

// Sends one message over a ready connection: MAIL FROM, one RCPT TO per recipient, DATA and
// the content. Never sends RSET or QUIT; after a refusal the next message starts on the same
// connection.
class SmtpMailSender : public QObject {
  Q_OBJECT

 public:
  enum State : qint32 {
    Idle = 0,
    SendingMailFrom = 1,
    WaitingForMailFromReply = 2,
    SendingRcptTo = 3,
    WaitingForRcptToReply = 4,
    SendingData = 5,
    WaitingForDataReply = 6,
    SendingContent = 7,
    WaitingForContentReply = 8,
    Sent = 9,
    Failed = 10,
  };

  // Writes MAIL FROM at once.
  SmtpMailSender(SmtpSocket *socket, const MailMessageQueueItem &item, QObject *parent);

  State state() const { return m_state; }
  const MailMessageQueueItem &item() const { return m_item; }
  // True once the final "." may have reached the server: whatever happens then, the message
  // must not go again, since the server may already have taken it.
  bool mayHaveBeenTaken() const;

  // The DATA content as written, dot-stuffed and closed with ".\r\n". The boundary separates
  // the parts when the message has attachments; the Date line is the project clock's local time.
  static QByteArray composeContent(const EmailMessage &message, const QByteArray &boundary);
  // "Mon, 3 Mar 2025 09:05:07 +0100" for the local time of the UTC milliseconds.
  static QString dateText(qint64 utcMillis);

 signals:
  // After each command, once the sender waits for its reply, and on Sent or Failed. The
  // receiver may destroy the sender (with deleteLater) from inside.
  void stateChanged();

 public slots:
  void onNewSmtpLine(const email_kit_impl::SmtpLine &line);
  void setState(email_kit_impl::SmtpMailSender::State state);

 private:
  void enterWaitingState(State waitingState, const QByteArray &bytes);
  // While the content is under way, each block written gets its own wait; then the final reply.
  void onContentWritten();
  void fail(const char *text, qint32 code);

  SmtpSocket *m_socket;
  State m_state = Idle;
  MailMessageQueueItem m_item;
  qsizetype m_nextRecipientIndex = 0;
};

}  // namespace email_kit_impl
