#pragma once

#include "AbstractInputValidator.h"

// 1 to 128 printable ASCII characters without the space. The result's text is the name in
// lower case with every refused character left out.
class UserNameInputValidator : public AbstractInputValidator {
 public:
  explicit UserNameInputValidator(QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;
  QString description() const override;
};
