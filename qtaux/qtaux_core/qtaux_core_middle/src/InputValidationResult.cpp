/*
 * Stores a validator's outcome as given, without checking that the four values fit together.
 */
#include "InputValidationResult.h"

InputValidationResult::InputValidationResult(bool isValid, const QString &text,
                                             const QString &message, const QString &color)
    : m_isValid(isValid), m_text(text), m_message(message), m_color(color) {}
