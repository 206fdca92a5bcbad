#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

class SmtpServerOptionsData;

// How the server sends e-mail: the payload of the SMTP server property. Its stored form is a
// positional ArgList of eight items, written even for the null value.
class SmtpServerOptions {
 public:
  // The null value: empty texts, port 0, both switches off.
  SmtpServerOptions();
  // Not null; validates nothing (isValid does).
  SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort,
                    const QString &userName, const QString &password, const QString &senderEmail,
                    const QString &senderDisplayName, bool useSmtpsProtocol,
                    bool isUnencryptedSmtpConnectionAllowed);
  SmtpServerOptions(const SmtpServerOptions &other);
  SmtpServerOptions(SmtpServerOptions &&other) noexcept;
  SmtpServerOptions &operator=(const SmtpServerOptions &other);
  SmtpServerOptions &operator=(SmtpServerOptions &&other) noexcept;
  ~SmtpServerOptions();

  // Port 587, everything else empty or off.
  static const SmtpServerOptions &defaultOptions();

  bool isNull() const;
  const QString &smtpServerHost() const;
  quint16 smtpServerPort() const;
  const QString &userName() const;
  const QString &password() const;
  const QString &senderEmail() const;
  const QString &senderDisplayName() const;
  bool useSmtpsProtocol() const;
  bool isUnencryptedSmtpConnectionAllowed() const;

  // Host, port, user name, password (length only) and sender address pass their input
  // validators; the display name and the switches are not judged.
  bool isValid() const;

  // Unreadable bytes (empty ones too) log the reader's error text and give the null value.
  static SmtpServerOptions fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  bool operator==(const SmtpServerOptions &other) const;

  // The password only as its length.
  QString toString() const;

 private:
  QSharedDataPointer<SmtpServerOptionsData> d;
};
