#pragma once

#include "AbstractInputValidator.h"

// 1 to 5 decimal digits making a number from 1 to 65535. The result's text keeps the digits
// only, leading zeros included.
class PortNumberInputValidator : public AbstractInputValidator {
 public:
  explicit PortNumberInputValidator(QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;
};
