#pragma once

#include "AbstractInputValidator.h"

// 1 to 253 characters of letters, decimal digits, hyphens, colons and single dots, neither
// first nor last. The result's text is the name in lower case with every refused character
// left out, so "Mail..Example.com" comes back as "mail.example.com".
class HostNameInputValidator : public AbstractInputValidator {
 public:
  explicit HostNameInputValidator(QObject *parent = nullptr);

  InputValidationResult validate(const QString &text) const override;
};
