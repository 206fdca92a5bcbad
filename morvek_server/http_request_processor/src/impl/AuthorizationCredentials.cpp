/*
 * Splits an Authorization header into scheme and credential, and a Basic credential into user name
 * and password. Malformed input gives a null result, not an error.
 */
#include "impl/AuthorizationCredentials.h"

#include <QByteArray>
#include <QRegularExpression>

namespace http_request_processor_impl {

std::optional<AuthorizationHeader> parseAuthorizationHeader(const QString &value) {
  static const QRegularExpression kPattern(QStringLiteral("^\\s*(\\w+)\\s+([^\\r\\n]+)$"));
  const QRegularExpressionMatch match = kPattern.match(value);
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  return AuthorizationHeader{match.captured(1), match.captured(2)};
}

std::optional<BasicCredentials> decodeBasicCredentials(const QString &credential) {
  const QByteArray decoded = QByteArray::fromBase64(credential.toLatin1());
  const qsizetype colon = decoded.indexOf(':');
  // Only a missing colon is refused: ":x" passes with an empty user name and the password x.
  if (colon < 0) {
    return std::nullopt;
  }
  return BasicCredentials{QString::fromUtf8(decoded.left(colon)),
                          QString::fromUtf8(decoded.mid(colon + 1))};
}

}  // namespace http_request_processor_impl
