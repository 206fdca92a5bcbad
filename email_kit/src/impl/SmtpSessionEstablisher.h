#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "impl/SmtpLine.h"

namespace email_kit_impl {

class SmtpSocket;

// Runs the dialogue between the TCP connection and the first mail: greeting, EHLO, STARTTLS
// when encryption is needed, and AUTH PLAIN or AUTH LOGIN. Writes straight to the socket's
// QSslSocket, since SmtpSocket::write works only once the session is ready. Credentials are
// never logged.
class SmtpSessionEstablisher : public QObject {
  Q_OBJECT

 public:
  enum State : qint32 {
    WaitingForGreeting = 0,
    SendingEhlo = 1,
    WaitingForEhloReply = 2,
    SendingStartTls = 3,
    WaitingForStartTlsReply = 4,
    SendingAuthPlain = 5,
    SendingAuthLogin = 6,
    WaitingForAuthLoginChallenge = 7,
    SendingUserName = 8,
    SendingPassword = 9,
    WaitingForAuthResult = 10,
    SessionReady = 11,
    AuthFailed = 12,
    EncryptionUnavailable = 13,
    SessionFailed = 14,
  };

  // A child of the socket.
  explicit SmtpSessionEstablisher(SmtpSocket *socket);

  State state() const { return m_state; }
  // Starts TLS at once in SMTPS mode, then listens to the server's lines.
  void start();

 signals:
  // On entering one of the four final states only; the receiver may destroy the establisher
  // (with deleteLater) from inside.
  void stateChanged();

 public slots:
  void onNewSmtpLine(const email_kit_impl::SmtpLine &line);
  void setState(email_kit_impl::SmtpSessionEstablisher::State state);

 private:
  void onEhloSucceeded();
  void onAuthLoginChallenge(const SmtpLine &line);
  void startEncryption();
  void writeLine(const QByteArray &bytes);

  SmtpSocket *m_socket;
  State m_state = WaitingForGreeting;
  QMap<QString, QString> m_extensions;
  // Between the STARTTLS go-ahead and the end of the handshake nothing the server sends counts.
  bool m_isAwaitingEncryption = false;
};

}  // namespace email_kit_impl
