/*
 * Checks the length through the base class, then builds a lower-case copy of the accepted
 * characters, which is returned even when the name is refused. Folding the ASCII capitals is
 * enough, since nothing beyond ASCII passes the range test.
 */
#include "UserNameInputValidator.h"

#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

UserNameInputValidator::UserNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 128, parent) {}

InputValidationResult UserNameInputValidator::validate(const QString &text) const {
  const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
  // A wrong length returns before the loop, so that result is not normalised here.
  if (!lengthResult.isValid()) {
    return lengthResult;
  }
  QString normalized;
  normalized.reserve(text.size());
  bool hasRefusedCharacter = false;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit >= 0x21 && unit <= 0x7E) {
      normalized.append(unit >= u'A' && unit <= u'Z' ? QChar(unit + (u'a' - u'A')) : character);
    } else {
      hasRefusedCharacter = true;
    }
  }
  if (hasRefusedCharacter) {
    return InputValidationResult(false, normalized, userNameNonPrintableText().text(),
                                 errorColor());
  }
  return InputValidationResult(true, normalized, QString(), errorColor());
}

QString UserNameInputValidator::description() const {
  return userNameRuleText().text().arg(minLength()).arg(maxLength());
}
