#pragma once

#include <QObject>
#include <QString>

#include "InputValidationResult.h"

// Judges one typed text against a rule. Validators never throw and never log; they are made
// where a text is judged and hold no state between calls. Lengths count UTF-16 code units.
// On its own it applies the length rule.
class AbstractInputValidator : public QObject {
 public:
  AbstractInputValidator(int minLength, int maxLength, QObject *parent = nullptr);

  virtual InputValidationResult validate(const QString &text) const;
  // The rule in one sentence, in the current language.
  virtual QString description() const;

  int minLength() const { return m_minLength; }
  int maxLength() const { return m_maxLength; }

  // The colour of every message but a password's strength.
  static QString errorColor();

 private:
  int m_minLength;
  int m_maxLength;
};
