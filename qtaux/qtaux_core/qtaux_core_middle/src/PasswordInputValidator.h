#pragma once

#include "AbstractInputValidator.h"

// 1 to 128 characters. Strict (isStrict not 0) also allows only printable ASCII without the
// space and answers a valid password with its strength, in the strength's colour. The text is
// never normalised.
class PasswordInputValidator : public AbstractInputValidator {
 public:
  explicit PasswordInputValidator(int isStrict, QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;
  QString description() const override;

 private:
  int m_isStrict;
};
