/*
 * Takes a fresh connection from the server's greeting to an accepted login, as a state machine
 * driven by reply lines. Each Sending state writes its command and moves on by itself to the
 * matching waiting state; the reply handler then picks the next Sending state or a final one. With
 * STARTTLS the EHLO round runs twice, the second time inside the encrypted channel. The dialogue
 * must be started once the TCP connection is up, and the socket's reply timer bounds each wait.
 */
#include "impl/SmtpSessionEstablisher.h"

#include <QDebug>
#include <QSslSocket>
#include <QStringList>

#include "impl/SmtpSocket.h"

namespace email_kit_impl {

SmtpSessionEstablisher::SmtpSessionEstablisher(SmtpSocket *socket)
    : QObject(socket), m_socket(socket) {}

void SmtpSessionEstablisher::start() {
  const bool isSmtps = m_socket->config().connectionMode() == SmtpConnectionMode::Smtps;
  qInfo().noquote() << "Starting" << (isSmtps ? "SMTPS" : "SMTP") << "session...";
  // Covers the greeting, and in SMTPS mode the handshake before it. The state is
  // WaitingForGreeting from the start, so setState would return early and begin no wait.
  m_socket->expectReplyWithin(SmtpSocket::timeouts().m_replyMillis);
  if (isSmtps) {
    qInfo() << "Starting client encryption...";
    m_socket->sslSocket()->startClientEncryption();
  }
  connect(m_socket, &SmtpSocket::newSmtpLine, this, &SmtpSessionEstablisher::onNewSmtpLine);
}

void SmtpSessionEstablisher::onNewSmtpLine(const SmtpLine &line) {
  if (m_isAwaitingEncryption) {
    return;
  }
  // Stored before the last-line check, since the last line carries an extension too: the single
  // line "250 AUTH PLAIN" gives the key AUTH with the text PLAIN.
  if (m_state == WaitingForEhloReply) {
    m_extensions.insert(line.m_keyword, line.m_text);
  }
  // Only the last line of a multi-line reply decides, so one reply moves the state once.
  if (!line.m_isLast) {
    return;
  }
  switch (m_state) {
    case WaitingForGreeting:
      if (line.m_code == 220) {
        setState(SendingEhlo);
      } else {
        qInfo() << "SMTP Server opening message failure, code:" << line.m_code;
        setState(SessionFailed);
      }
      break;
    case WaitingForEhloReply:
      if (line.m_code == 250) {
        qInfo() << "SMTP EHLO success. Available extensions:" << m_extensions;
        onEhloSucceeded();
      } else {
        qWarning() << "SMTP EHLO failed, code:" << line.m_code;
        setState(SessionFailed);
      }
      break;
    case WaitingForStartTlsReply:
      if (line.m_code == 220) {
        startEncryption();
      } else {
        qWarning() << "SMTP STARTTLS procedure failed, code:" << line.m_code;
        setState(SessionFailed);
      }
      break;
    case WaitingForAuthLoginChallenge:
      if (line.m_code == 334) {
        onAuthLoginChallenge(line);
      } else {
        qWarning() << "SMTP AUTH LOGIN procedure failed, code:" << line.m_code;
        setState(SessionFailed);
      }
      break;
    case WaitingForAuthResult:
      if (line.m_code == 235) {
        qInfo() << "SMTP session ready..";
        setState(SessionReady);
      } else {
        qWarning() << "SMTP AUTH procedure failed, code:" << line.m_code;
        setState(AuthFailed);
      }
      break;
    default:
      break;
  }
}

void SmtpSessionEstablisher::onEhloSucceeded() {
  const SmtpClientConfig &config = m_socket->config();
  // Login may go ahead in SMTPS mode, when the config permits plain text, or on the EHLO after
  // STARTTLS, when isEncrypted() has become true. Otherwise the credentials are held back.
  if (config.connectionMode() != SmtpConnectionMode::Smtp ||
      config.isUnencryptedConnectionAllowed() || m_socket->sslSocket()->isEncrypted()) {
    const QStringList mechanisms =
        m_extensions.value(QStringLiteral("AUTH")).split(u' ', Qt::SkipEmptyParts);
    // LOGIN is also the fallback when the server lists neither mechanism or sends no AUTH line; a
    // refusal then ends in SessionFailed.
    setState(mechanisms.contains(QStringLiteral("PLAIN")) ? SendingAuthPlain : SendingAuthLogin);
  } else if (m_extensions.contains(QStringLiteral("STARTTLS"))) {
    setState(SendingStartTls);
  } else {
    qWarning() << "SMTP Server doesn't support STARTTLS, but Client (config) requires encrypted "
                  "connection";
    setState(EncryptionUnavailable);
  }
}

void SmtpSessionEstablisher::onAuthLoginChallenge(const SmtpLine &line) {
  const QString challenge =
      QString::fromUtf8(QByteArray::fromBase64(line.m_keyword.toLatin1()));
  // The server's prompt decides which credential goes next; only its beginning counts, so
  // "Username:" and "USERNAME" both match.
  if (challenge.startsWith(QStringLiteral("USERNAME"), Qt::CaseInsensitive)) {
    setState(SendingUserName);
  } else if (challenge.startsWith(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) {
    setState(SendingPassword);
  } else {
    qWarning() << "SMTP AUTH LOGIN procedure failed, server requested unknown credential:"
               << challenge;
    setState(SessionFailed);
  }
}

void SmtpSessionEstablisher::startEncryption() {
  qInfo() << "Starting client encryption...";
  QSslSocket *socket = m_socket->sslSocket();
  // Plain text that came with or after the go-ahead could pose as the encrypted server's.
  m_isAwaitingEncryption = true;
  socket->readAll();
  // The server sends no second greeting after STARTTLS, so the client speaks first with a new
  // EHLO.
  connect(socket, &QSslSocket::encrypted, this, [this] {
    m_isAwaitingEncryption = false;
    setState(SendingEhlo);
  });
  // Starts a new wait, which bounds the handshake.
  setState(WaitingForGreeting);
  socket->startClientEncryption();
}

void SmtpSessionEstablisher::writeLine(const QByteArray &bytes) {
  m_socket->sslSocket()->write(bytes + "\r\n");
}

void SmtpSessionEstablisher::setState(State state) {
  if (m_state == state) {
    return;
  }
  // Set before the switch, because the Sending cases call setState again from inside and must find
  // the new state in place.
  m_state = state;
  const SmtpClientConfig &config = m_socket->config();
  switch (state) {
    // Every reply of the set-up, and a TLS handshake, gets the wait of the greeting.
    case WaitingForGreeting:
    case WaitingForEhloReply:
    case WaitingForStartTlsReply:
    case WaitingForAuthLoginChallenge:
    case WaitingForAuthResult:
      m_socket->expectReplyWithin(SmtpSocket::timeouts().m_replyMillis);
      break;
    case SendingEhlo:
      qInfo() << "Sending EHLO message...";
      // Extensions offered before STARTTLS must not mix with those offered after it.
      m_extensions.clear();
      writeLine("EHLO " + config.host().toUtf8());
      setState(WaitingForEhloReply);
      break;
    case SendingStartTls:
      qInfo() << "Sending STARTTLS command...";
      writeLine("STARTTLS");
      setState(WaitingForStartTlsReply);
      break;
    case SendingAuthPlain:
      qInfo() << "Starting AUTH PLAIN...";
      // The PLAIN form is NUL, user, NUL, password: "mailer" and "secret" make 1 + 6 + 1 + 6 = 14
      // bytes, or 20 in Base64. The NULs are built by length, since a literal "\0" would end as an
      // empty C string.
      writeLine("AUTH PLAIN " +
                (QByteArray(1, '\0') + config.userName().toUtf8() + QByteArray(1, '\0') +
                 config.password().toUtf8())
                    .toBase64());
      setState(WaitingForAuthResult);
      break;
    case SendingAuthLogin:
      qInfo() << "Starting AUTH LOGIN...";
      writeLine("AUTH LOGIN");
      setState(WaitingForAuthLoginChallenge);
      break;
    case SendingUserName:
      qInfo() << "Sending AUTH LOGIN USERNAME credential";
      writeLine(config.userName().toUtf8().toBase64());
      setState(WaitingForAuthLoginChallenge);
      break;
    case SendingPassword:
      qInfo() << "Sending AUTH LOGIN PASSWORD credential";
      writeLine(config.password().toUtf8().toBase64());
      setState(WaitingForAuthResult);
      break;
    case SessionReady:
    case AuthFailed:
    case EncryptionUnavailable:
    case SessionFailed:
      emit stateChanged();
      break;
    default:
      break;
  }
}

}  // namespace email_kit_impl
