/*
 * Builds a lower-case copy of the name, leaving out refused characters and collecting a message
 * for each, then checks the copy's ends for dots.
 */
#include "HostNameInputValidator.h"

#include <QStringList>

#include "impl/InputValidatorTexts.h"

using namespace input_validator_impl;

HostNameInputValidator::HostNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 253, parent) {}

InputValidationResult HostNameInputValidator::validate(const QString &text) const {
  // Judges the text as typed, before anything is left out; a failure returns it without
  // lower-casing.
  const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
  if (!lengthResult.isValid()) {
    return lengthResult;
  }
  QString normalized;
  normalized.reserve(text.size());
  QStringList messages;
  QChar previous;
  bool hasPrevious = false;
  for (const QChar character : text) {
    const QChar c = character.toLower();
    const char16_t unit = c.unicode();
    if (unit >= u'a' && unit <= u'z') {
      normalized.append(c);
    } else if ((unit >= u'0' && unit <= u'9') || unit == u':' || unit == u'-') {
      normalized.append(c);
    } else if (unit == u'.') {
      if (hasPrevious && previous == QLatin1Char('.')) {
        messages.append(hostNameConsecutiveDotsText().text());
      } else {
        normalized.append(c);
      }
    } else if (unit < 0x80) {
      messages.append(hostNameCharacterText().text());
    } else if (c.isLetter() || c.category() == QChar::Number_DecimalDigit) {
      normalized.append(c);
    } else {
      messages.append(hostNameCharacterText().text());
    }
    previous = c;
    hasPrevious = true;
  }
  // Tests the cleaned name, so "_.a" counts as starting with a dot once "_" is dropped.
  if (normalized.startsWith(QLatin1Char('.'))) {
    messages.append(hostNameLeadingDotText().text());
  }
  if (normalized.endsWith(QLatin1Char('.'))) {
    messages.append(hostNameTrailingDotText().text());
  }
  if (!messages.isEmpty()) {
    // Only the first message is shown, and those of the loop come first: ".a_" reports the bad
    // character, not the leading dot.
    return InputValidationResult(false, normalized, messages.first(), errorColor());
  }
  return InputValidationResult(true, normalized, QString(), errorColor());
}
