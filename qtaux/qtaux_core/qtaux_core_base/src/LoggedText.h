#pragma once

#include <QString>
#include <QtGlobal>

// The longest value text that one log line quotes.
inline constexpr qsizetype kMaxLoggedTextLength = 65536;

// The text, or for a longer one its first kMaxLoggedTextLength characters followed by
// " ... (N more characters)", so that one line never quotes a whole frame.
QString cutForLog(const QString &text);
