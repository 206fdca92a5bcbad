#pragma once

#include "AbstractInputValidator.h"

// An address of the form local@domain: dot-separated runs of letters, digits, "_", "+" and "-"
// before the "@"; after it labels of letters and digits (hyphens inside only) ending in a
// last label of two or more letters. The text comes back unchanged. The length limits 1 and
// 253 appear only in the description.
class EmailAddressInputValidator : public AbstractInputValidator {
 public:
  explicit EmailAddressInputValidator(QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;
};
