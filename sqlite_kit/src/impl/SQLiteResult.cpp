#include "impl/SQLiteResult.h"

#include <sqlite3.h>

#include "DataLayerException.h"

namespace sqlite_kit_impl {

bool isSuccess(int resultCode) {
  return resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE;
}

QString errorText(int resultCode) {
  if (isSuccess(resultCode)) {
    return QString();
  }
  // The primary code is masked here on purpose: sqlite3_errstr gives some extended codes
  // texts of their own, and callers match the primary texts.
  return QString::fromUtf8(sqlite3_errstr(resultCode & 0xff));
}

void raise(const char *function, int line, const QString &message) {
  throw DataLayerException(QLatin1String(function) + QLatin1Char(':') + QString::number(line),
                           message);
}

}  // namespace sqlite_kit_impl
