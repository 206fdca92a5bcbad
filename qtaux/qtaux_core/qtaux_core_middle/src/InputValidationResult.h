#pragma once

#include <QString>

// The answer of an input validator. The message travels to clients as the text of an error
// response, so it is already in the current language.
class InputValidationResult {
 public:
  InputValidationResult(bool isValid, const QString &text, const QString &message,
                        const QString &color);

  bool isValid() const { return m_isValid; }
  // The validated text, normalised by the validators that normalise.
  const QString &text() const { return m_text; }
  // The first message of the failed rules; empty when valid, except for a password's strength.
  const QString &message() const { return m_message; }
  // "#rrggbb".
  const QString &color() const { return m_color; }

 private:
  bool m_isValid;
  QString m_text;
  QString m_message;
  QString m_color;
};
