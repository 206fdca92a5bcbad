#pragma once

#include <QString>

namespace sqlite_kit_impl {

// SQLite's fixed English text of a result code; an extended code gets the text of its primary
// code, and the success codes (OK, ROW, DONE) give the empty string.
QString errorText(int resultCode);

bool isSuccess(int resultCode);

// Throws DataLayerException with the location "<function>:<line>".
[[noreturn]] void raise(const char *function, int line, const QString &message);

}  // namespace sqlite_kit_impl
