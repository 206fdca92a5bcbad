/*
 * Applies one fixed strength threshold, VeryWeak, so that all callers share the same rule for new
 * passwords.
 */
#include "impl/NewPasswordValidation.h"

#include "PasswordInputValidator.h"
#include "PasswordStrength.h"

namespace network_message_processor_impl {

InputValidationResult validateNewPassword(const QString &password) {
  return PasswordInputValidator(PasswordStrength::VeryWeak).validate(password);
}

}  // namespace network_message_processor_impl
