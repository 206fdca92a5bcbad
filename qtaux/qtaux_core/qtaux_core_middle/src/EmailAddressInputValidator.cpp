#include "EmailAddressInputValidator.h"

#include <QRegularExpression>

#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

namespace {

const QRegularExpression &addressPattern() {
  static const QRegularExpression pattern = [] {
    QRegularExpression expression(
        QStringLiteral("^[0-9A-Za-z_+-]+(\\.[0-9A-Za-z_+-]+)*"
                       "@([0-9A-Za-z]+(-+[0-9A-Za-z]+)*\\.)+[A-Za-z]{2,}$"));
    // Compiled here, once, so that concurrent matching only reads it.
    expression.optimize();
    return expression;
  }();
  return pattern;
}

}  // namespace

EmailAddressInputValidator::EmailAddressInputValidator(QObject *parent)
    : AbstractInputValidator(1, 253, parent) {}

InputValidationResult EmailAddressInputValidator::validate(const QString &text) const {
  // "$" would also match before a final line feed; addresses reach SMTP commands and mail
  // headers, where a line break could smuggle in a command or a header.
  const bool hasLineBreak = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
  if (hasLineBreak || !addressPattern().match(text).hasMatch()) {
    return InputValidationResult(false, text, emailFormatText().text(), errorColor());
  }
  return InputValidationResult(true, text, QString(), errorColor());
}
