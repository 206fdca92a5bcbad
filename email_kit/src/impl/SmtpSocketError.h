#pragma once

#include <QAbstractSocket>
#include <QtGlobal>

#include "SmtpClientError.h"

namespace email_kit_impl {

// Why the connection to the SMTP server went down; null when no error did it.
class SmtpSocketError {
 public:
  enum Kind : qint32 {
    NoKind = 0,
    // Worth another attempt after the reconnect delay.
    TransientError = 1,
    EncryptionError = 2,
    ServerError = 3,
    AuthenticationError = 4,
    OtherSocketError = 5,
  };

  SmtpSocketError() = default;
  explicit SmtpSocketError(Kind kind) : m_isNull(false), m_kind(kind) {}
  // Null for UnknownSocketError.
  static SmtpSocketError fromSocketError(QAbstractSocket::SocketError error);

  bool isNull() const { return m_isNull; }
  Kind kind() const { return m_kind; }
  bool isTransient() const { return m_kind == NoKind || m_kind == TransientError; }
  // What the client reports for the messages it gives up on.
  SmtpClientError toSmtpClientError() const;

  bool operator==(const SmtpSocketError &other) const = default;

 private:
  bool m_isNull = true;
  Kind m_kind = NoKind;
};

}  // namespace email_kit_impl
