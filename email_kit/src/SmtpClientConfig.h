#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

class SmtpClientConfigData;

// How the connection to the SMTP server starts.
enum class SmtpConnectionMode : qint32 {
  // Plain TCP; upgraded with STARTTLS unless unencrypted connections are allowed.
  Smtp = 0,
  // TLS from the first byte, before the server's greeting.
  Smtps = 1,
};

// The settings of one SMTP connection. The host also names the TLS peer and is the EHLO
// argument.
class SmtpClientConfig {
 public:
  // The null config: a client built with it refuses every message.
  SmtpClientConfig();
  SmtpClientConfig(SmtpConnectionMode connectionMode, const QString &host, quint16 port,
                   const QString &userName, const QString &password,
                   bool isUnencryptedConnectionAllowed);
  // Smtp, unencrypted connections not allowed: what the server's own mail uses.
  SmtpClientConfig(const QString &host, quint16 port, const QString &userName,
                   const QString &password);
  SmtpClientConfig(const SmtpClientConfig &other);
  SmtpClientConfig &operator=(const SmtpClientConfig &other);
  ~SmtpClientConfig();

  bool isNull() const;
  SmtpConnectionMode connectionMode() const;
  const QString &host() const;
  quint16 port() const;
  const QString &userName() const;
  const QString &password() const;
  bool isUnencryptedConnectionAllowed() const;

  bool operator==(const SmtpClientConfig &other) const;

  // The password only as its length.
  QString toString() const;

 private:
  QSharedDataPointer<SmtpClientConfigData> d;
};
