/*
 * Carries one mail through the SMTP dialogue: MAIL FROM, one RCPT TO for each recipient, DATA,
 * then the content. A sending state writes its command at once and moves on to the matching
 * waiting state; the last line of the server's reply then picks the next step in onNewSmtpLine. A
 * code other than the expected one ends the mail as Failed. The socket also serves the senders
 * before and after this one, so its reply wait must be stopped when the mail ends.
 */
#include "impl/SmtpMailSender.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QSslSocket>
#include <QStringList>
#include <QUuid>

#include "UtcClock.h"
#include "impl/SmtpSocket.h"

namespace email_kit_impl {

namespace {

// Base64 lines of attachments stay far below the 998-octet line limit.
constexpr qsizetype kBase64LineLength = 76;

// Base64 has no line breaks, so one in the text cannot end the header early. "Hi" becomes
// =?UTF-8?B?SGk=?=.
QString encodedWord(const QString &text) {
  return QStringLiteral("=?UTF-8?B?%1?=").arg(QString::fromLatin1(text.toUtf8().toBase64()));
}

QString mailbox(const EmailAddress &address) {
  return QStringLiteral("%1 <%2>").arg(encodedWord(address.displayName()), address.address());
}

QString base64Lines(const QByteArray &data) {
  const QByteArray base64 = data.toBase64();
  QString lines;
  // Room for a CR LF after each line: 100 bytes give 136 characters in lines of 76 and 60, and 136
  // + 1 * 2 + 2 = 140 is the exact length.
  lines.reserve(base64.size() + base64.size() / kBase64LineLength * 2 + 2);
  for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength) {
    lines += QString::fromLatin1(base64.mid(at, kBase64LineLength));
    lines += QStringLiteral("\r\n");
  }
  return lines;
}

// RFC 5321 transparency: a period that starts a line is doubled.
QByteArray dotStuffed(const QByteArray &text) {
  QByteArray result;
  result.reserve(text.size() + text.size() / 64 + 1);
  for (qsizetype at = 0; at < text.size(); ++at) {
    // Without the second period a body line holding just "." would end the mail there. A line ".b"
    // becomes "..b", while "b.c" stays.
    if (text[at] == '.' && (at == 0 || text[at - 1] == '\n')) {
      result += '.';
    }
    result += text[at];
  }
  return result;
}

}  // namespace

SmtpMailSender::SmtpMailSender(SmtpSocket *socket, const MailMessageQueueItem &item,
                               QObject *parent)
    : QObject(parent), m_socket(socket), m_item(item) {
  // Connected before setState, which writes MAIL FROM straight away. The stateChanged of that
  // first step does not reach the client, which connects after construction.
  connect(socket, &SmtpSocket::newSmtpLine, this, &SmtpMailSender::onNewSmtpLine);
  setState(SendingMailFrom);
}

QString SmtpMailSender::dateText(qint64 utcMillis) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMillis, Qt::LocalTime);
  const int offset = local.offsetFromUtc();
  // Both divisions work on the absolute offset and the sign is put in front: -12600 seconds give 3
  // and 30, so -0330.
  const int absolute = qAbs(offset);
  return QLocale::c().toString(local, QStringLiteral("ddd, d MMM yyyy hh:mm:ss")) +
         QStringLiteral(" %1%2%3")
             .arg(offset >= 0 ? QLatin1Char('+') : QLatin1Char('-'))
             .arg(absolute / 3600 % 24, 2, 10, QLatin1Char('0'))
             .arg(absolute / 60 % 60, 2, 10, QLatin1Char('0'));
}

QByteArray SmtpMailSender::composeContent(const EmailMessage &message,
                                          const QByteArray &boundary) {
  const QString boundaryText = QString::fromLatin1(boundary);
  QStringList recipients;
  for (const EmailAddress &recipient : message.recipients()) {
    recipients.append(mailbox(recipient));
  }
  QString content = QStringLiteral("From: %1\r\n").arg(mailbox(message.sender()));
  content += QStringLiteral("To: %1\r\n").arg(recipients.join(QStringLiteral(", ")));
  content += QStringLiteral("Date: %1\r\nSubject: %2\r\nMIME-Version: 1.0\r\n")
                 .arg(dateText(currentUtcMillis()), encodedWord(message.subject()));
  const bool isMultipart = !message.attachments().isEmpty();
  if (isMultipart) {
    content += QStringLiteral(
                   "Content-Type: multipart/mixed; boundary=%1\r\n"
                   "Content-Transfer-Encoding: 8bit\r\n\r\n")
                   .arg(boundaryText);
    // Opens the body's part, so the Content-Type that follows belongs to the part and not to the
    // mail.
    content += QStringLiteral("--%1\r\nContent-Disposition: inline\r\n").arg(boundaryText);
  }
  content += QStringLiteral("Content-Type: ") +
             (message.bodyType() == EmailMessage::Html ? QStringLiteral("text/html")
                                                       : QStringLiteral("text/plain")) +
             QStringLiteral("; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n") +
             message.body() + QStringLiteral("\r\n");
  for (const MailAttachment &attachment : message.attachments()) {
    if (attachment.isNull()) {
      continue;
    }
    content += QStringLiteral(
                   "--%1\r\nContent-Disposition: attachment; filename=\"%2\"\r\n"
                   "Content-Type: %3\r\nContent-Transfer-Encoding: base64\r\n\r\n")
                   .arg(boundaryText, encodedWord(attachment.fileName()), attachment.mimeType());
    content += base64Lines(attachment.data());
  }
  if (isMultipart) {
    content += QStringLiteral("--%1--\r\n").arg(boundaryText);
  }
  // The closing period is added after the stuffing, which would double it. The content ends with
  // CR LF with or without attachments, so the period stands on a line of its own.
  return dotStuffed(content.toUtf8()) + ".\r\n";
}

void SmtpMailSender::enterWaitingState(State waitingState, const QByteArray &bytes) {
  m_state = waitingState;
  m_socket->write(bytes);
  const SmtpTimeouts &timeouts = SmtpSocket::timeouts();
  switch (waitingState) {
    case WaitingForDataReply:
      m_socket->expectReplyWithin(timeouts.m_dataMillis);
      break;
    case WaitingForContentReply:
      if (QSslSocket *socket = m_socket->sslSocket()) {
        // Only while it is the socket's connection: once that has closed, the client has
        // dropped this sender, and the waits belong to the next connection.
        const auto onWritten = [this, socket] {
          if (m_socket->sslSocket() == socket) {
            onContentWritten();
          }
        };
        connect(socket, &QSslSocket::bytesWritten, this, onWritten);
        connect(socket, &QSslSocket::encryptedBytesWritten, this, onWritten);
      }
      onContentWritten();
      break;
    default:
      m_socket->expectReplyWithin(timeouts.m_replyMillis);
      break;
  }
  emit stateChanged();
}

void SmtpMailSender::onContentWritten() {
  // Write signals can still come after the reply; they must not start a wait again once Sent or
  // Failed has stopped it.
  if (m_state != WaitingForContentReply) {
    return;
  }
  const SmtpTimeouts &timeouts = SmtpSocket::timeouts();
  // While bytes remain, each written block sets the wait anew, 180000 ms by default; an empty
  // buffer changes it to 600000 ms for the final reply.
  m_socket->expectReplyWithin(m_socket->bytesToWrite() > 0 ? timeouts.m_dataBlockMillis
                                                           : timeouts.m_finalReplyMillis);
}

bool SmtpMailSender::mayHaveBeenTaken() const {
  // The final "." is the last thing written, so it cannot have left while bytes are waiting, and
  // the client may queue the mail again.
  return m_state == Sent || (m_state == WaitingForContentReply && m_socket->bytesToWrite() == 0);
}

void SmtpMailSender::fail(const char *text, qint32 code) {
  qInfo() << text << code;
  setState(Failed);
}

void SmtpMailSender::setState(State state) {
  // A further recipient passes this check because the state is then WaitingForRcptToReply, not
  // SendingRcptTo.
  if (m_state == state) {
    return;
  }
  m_state = state;
  const EmailMessage &message = m_item.m_message;
  switch (state) {
    case SendingMailFrom:
      enterWaitingState(WaitingForMailFromReply,
                        QStringLiteral("MAIL FROM: <%1>\r\n")
                            .arg(message.sender().address())
                            .toLatin1());
      break;
    case SendingRcptTo: {
      // Needs at least one recipient. With two, the index is 1 after the first command and 2 after
      // the second, when onNewSmtpLine goes on to DATA.
      const EmailAddress &recipient = message.recipients().at(m_nextRecipientIndex++);
      enterWaitingState(WaitingForRcptToReply,
                        QStringLiteral("RCPT TO: <%1>\r\n").arg(recipient.address()).toLatin1());
      break;
    }
    case SendingData:
      enterWaitingState(WaitingForDataReply, "DATA\r\n");
      break;
    case SendingContent:
      enterWaitingState(WaitingForContentReply,
                        composeContent(message, QUuid::createUuid().toRfc4122().toHex()));
      break;
    case Sent:
    case Failed:
      // Before the signal: the client may start the next sender while handling it, and a later
      // stop would end that sender's wait.
      m_socket->stopWaiting();
      emit stateChanged();
      break;
    default:
      break;
  }
}

void SmtpMailSender::onNewSmtpLine(const SmtpLine &line) {
  // A reply may span several lines; acting on each would send several commands for one reply.
  if (!line.m_isLast) {
    return;
  }
  switch (m_state) {
    case WaitingForMailFromReply:
      if (line.m_code == 250) {
        setState(SendingRcptTo);
      } else {
        fail("SMTP Server MAIL FROM command failed, code:", line.m_code);
      }
      break;
    case WaitingForRcptToReply:
      // One refused recipient fails the mail for all of them, before any content is sent.
      if (line.m_code != 250) {
        fail("SMTP Server RECEIPT TO command failed, code:", line.m_code);
      } else if (m_nextRecipientIndex < m_item.m_message.recipients().size()) {
        setState(SendingRcptTo);
      } else {
        setState(SendingData);
      }
      break;
    case WaitingForDataReply:
      if (line.m_code == 354) {
        setState(SendingContent);
      } else {
        fail("SMTP Server DATA command failed, code:", line.m_code);
      }
      break;
    case WaitingForContentReply:
      if (line.m_code == 250) {
        setState(Sent);
      } else {
        fail("SMTP Server CONTENT sending failed, code:", line.m_code);
      }
      break;
    default:
      break;
  }
}

}  // namespace email_kit_impl
