/*
 * Sorts Qt's socket errors by whether another attempt could help, and turns the resulting kind
 * into the error the client reports.
 */
#include "impl/SmtpSocketError.h"

namespace email_kit_impl {

SmtpSocketError SmtpSocketError::fromSocketError(QAbstractSocket::SocketError error) {
  switch (error) {
    // Qt's value for a socket on which no error has occurred.
    case QAbstractSocket::UnknownSocketError:
      return SmtpSocketError();
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::OperationError:
    case QAbstractSocket::TemporaryError:
      return SmtpSocketError(TransientError);
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
      return SmtpSocketError(EncryptionError);
    // Includes HostNotFoundError, for example, which therefore gets no retry and is reported as
    // InconsistentStateError.
    default:
      return SmtpSocketError(OtherSocketError);
  }
}

SmtpClientError SmtpSocketError::toSmtpClientError() const {
  switch (m_kind) {
    case NoKind:
      return SmtpClientError::NoError;
    // The two differ only in whether a retry follows; the client's report does not tell them
    // apart.
    case TransientError:
    case EncryptionError:
      return SmtpClientError::ConnectionError;
    case ServerError:
      return SmtpClientError::SmtpServerError;
    case AuthenticationError:
      return SmtpClientError::AuthError;
    case OtherSocketError:
      return SmtpClientError::InconsistentStateError;
  }
  // Reached only by a value outside the enum.
  return SmtpClientError::InconsistentStateError;
}

}  // namespace email_kit_impl
