/*
 * Shortens overlong texts and states the loss: 65540 characters end in " ... (4 more characters)".
 */
#include "LoggedText.h"

QString cutForLog(const QString &text) {
  if (text.size() <= kMaxLoggedTextLength) {
    return text;
  }
  return text.left(kMaxLoggedTextLength) + QStringLiteral(" ... (") +
         QString::number(text.size() - kMaxLoggedTextLength) + QStringLiteral(" more characters)");
}
