/*
 * Validates port text by length, then characters, then range, and reports only the first
 * complaint. Refused characters are dropped from the returned text, and the range is tested on
 * what remains.
 */
#include "PortNumberInputValidator.h"

#include <QStringList>

#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

PortNumberInputValidator::PortNumberInputValidator(QObject *parent)
    : AbstractInputValidator(1, 5, parent) {}

InputValidationResult PortNumberInputValidator::validate(const QString &text) const {
  const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
  if (!lengthResult.isValid()) {
    return lengthResult;
  }
  QString normalized;
  QStringList messages;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if ((unit >= u'0' && unit <= u'9') ||
        (unit >= 0x80 && character.category() == QChar::Number_DecimalDigit)) {
      normalized.append(character);
    } else if (messages.isEmpty()) {
      messages.append(portCharacterText().text());
    }
  }
  bool ok = false;
  const int port = normalized.toInt(&ok, 10);
  // With no digit left toInt fails, so ok also covers an empty remainder. "80a" leaves 80, which
  // is in range, and is refused for its character alone.
  if (!ok || port < 1 || port > 65535) {
    messages.append(portRangeText().text());
  }
  if (!messages.isEmpty()) {
    return InputValidationResult(false, normalized, messages.first(), errorColor());
  }
  return InputValidationResult(true, normalized, QString(), errorColor());
}
