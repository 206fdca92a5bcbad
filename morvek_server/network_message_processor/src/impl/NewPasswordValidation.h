#pragma once

#include <QString>

#include "InputValidationResult.h"

namespace network_message_processor_impl {

// The rule for passwords that administrators and users set: the password validator with the
// weakest acceptable strength.
InputValidationResult validateNewPassword(const QString &password);

}  // namespace network_message_processor_impl
