/*
 * Splits a header value at semicolons, then each piece at its equals signs, keeping the pairs in
 * their order of appearance.
 */
#include "impl/MultipartPart.h"

#include <QStringList>

namespace http_server_core_impl {

QList<HttpNameValuePair> parseContentDispositionParameters(const QString &value) {
  QList<HttpNameValuePair> parameters;
  const QStringList pieces = value.split(QLatin1Char(';'));
  for (const QString &piece : pieces) {
    const QStringList nameValue = piece.split(QLatin1Char('='));
    // A piece without a value, such as a leading "form-data", gives one part and is skipped.
    if (nameValue.size() != 2) {
      continue;
    }
    QString parameterValue = nameValue.at(1).trimmed();
    parameterValue.remove(QLatin1Char('"'));
    parameters.append(HttpNameValuePair(nameValue.at(0).trimmed(), parameterValue));
  }
  return parameters;
}

}  // namespace http_server_core_impl
