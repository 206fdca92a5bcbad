/*
 * Runs the base class's length check first and, in strict mode only, adds a character check and a
 * strength rating. The rating informs but does not refuse: a very weak password still comes back
 * valid.
 */
#include "PasswordInputValidator.h"

#include "PasswordStrength.h"
#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

PasswordInputValidator::PasswordInputValidator(int isStrict, QObject *parent)
    : AbstractInputValidator(1, 128, parent), m_isStrict(isStrict) {}

InputValidationResult PasswordInputValidator::validate(const QString &text) const {
  const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
  if (m_isStrict == 0 || !lengthResult.isValid()) {
    return lengthResult;
  }
  // Tests UTF-16 units, so a character stored as a surrogate pair is refused at its first half.
  for (const QChar character : text) {
    if (character.unicode() < 0x21 || character.unicode() > 0x7E) {
      return InputValidationResult(false, text, passwordCharacterText().text(), errorColor());
    }
  }
  const PasswordStrength strength = PasswordStrength::fromPassword(text);
  return InputValidationResult(
      true, text, strengthLabelText().text() + QStringLiteral(": ") + strength.displayText(),
      strength.color());
}

QString PasswordInputValidator::description() const {
  return passwordRuleText().text().arg(minLength()).arg(maxLength());
}
