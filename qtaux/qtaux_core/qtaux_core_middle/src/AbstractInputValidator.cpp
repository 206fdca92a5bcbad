/*
 * Applies the length rule and supplies the messages and colour that go with its results. The text
 * is passed back unchanged whether it is valid or not.
 */
#include "AbstractInputValidator.h"

#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

AbstractInputValidator::AbstractInputValidator(int minLength, int maxLength, QObject *parent)
    : QObject(parent), m_minLength(minLength), m_maxLength(maxLength) {}

// Both limits are inclusive: with 1 and 3, sizes 1 and 3 pass, 0 is too short and 4 too long.
InputValidationResult AbstractInputValidator::validate(const QString &text) const {
  if (text.size() < m_minLength) {
    return InputValidationResult(false, text, tooShortText().text().arg(m_minLength),
                                 errorColor());
  }
  if (text.size() > m_maxLength) {
    return InputValidationResult(false, text, tooLongText().text().arg(m_maxLength),
                                 errorColor());
  }
  return InputValidationResult(true, text, QString(), errorColor());
}

QString AbstractInputValidator::description() const {
  // The first arg fills the lowest-numbered place marker, so the minimum must come first.
  return fieldLengthText().text().arg(m_minLength).arg(m_maxLength);
}

QString AbstractInputValidator::errorColor() {
  return QStringLiteral("#ff0000");
}
