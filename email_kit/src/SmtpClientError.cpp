/*
 * Turns an error number into a name and a description through one static table, and builds a
 * substitute text from the number itself when the table has no entry for it.
 */
#include "SmtpClientError.h"

#include <QDebugStateSaver>

namespace {

struct ErrorText {
  QString name;
  QString description;
};

// Indexed by the value.
const QList<ErrorText> &errorTexts() {
  // The order must follow SmtpClientError::Value: AuthError is 2, so its texts stand third.
  static const QList<ErrorText> texts = {
      {QStringLiteral("NoError"), QString()},
      {QStringLiteral("ConnectionError"), QStringLiteral("Connection to SMTP server failed")},
      {QStringLiteral("AuthError"), QStringLiteral("Authentication to SMTP server failed")},
      {QStringLiteral("SmtpServerError"), QStringLiteral("SMTP server internal error occurred")},
      {QStringLiteral("InconsistentStateError"), QStringLiteral("Inconsistent state error")},
  };
  return texts;
}

// With five entries, 4 finds the last and 5 or -1 gives null; the pointer stays valid because the
// list is static and const.
const ErrorText *find(qint32 value) {
  const QList<ErrorText> &texts = errorTexts();
  return value >= 0 && value < texts.size() ? &texts[value] : nullptr;
}

}  // namespace

QString SmtpClientError::name() const {
  if (const ErrorText *text = find(m_value)) {
    return text->name;
  }
  qCritical() << "Unexpected SmtpClientError::m_value:" << m_value;
  return QStringLiteral("Unknown(%1)").arg(m_value);
}

QString SmtpClientError::description() const {
  if (const ErrorText *text = find(m_value)) {
    return text->description;
  }
  return QStringLiteral("Unhandled case: ") + QString::number(m_value);
}

QDebug operator<<(QDebug debug, const SmtpClientError &error) {
  const QDebugStateSaver saver(debug);
  // Without noquote the name, a QString, would be printed in quotation marks.
  debug.nospace().noquote() << "SmtpClientError::" << error.name();
  return debug;
}

void registerSmtpClientErrorMetaType() { qRegisterMetaType<SmtpClientError>("SmtpClientError"); }
