/*
 * Builds the log texts for TLS errors from the inside out: the list text joins the single texts,
 * and each of those starts from the enumerator's name.
 */
#include "SslErrorText.h"

#include <QMetaEnum>
#include <QStringList>

QString sslErrorName(QSslError::SslError error) {
  // valueToKey() gives null for a value the enum does not declare, hence the decimal fallback.
  const char *name = QMetaEnum::fromType<QSslError::SslError>().valueToKey(error);
  return name != nullptr ? QString::fromLatin1(name) : QString::number(static_cast<int>(error));
}

QString sslErrorToString(const QSslError &error) {
  return QStringLiteral("QSslError[error=") + sslErrorName(error.error()) +
         QStringLiteral(", errorString=") + error.errorString() + QLatin1Char(']');
}

QString sslErrorsToString(const QList<QSslError> &errors) {
  QStringList texts;
  texts.reserve(errors.size());
  for (const QSslError &error : errors) {
    texts.append(sslErrorToString(error));
  }
  // An empty list gives "{}".
  return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}
