#include "GeneralNumberFormat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// The application object takes the locale from the environment, which may make printf write
// a decimal comma; formatting under the C locale of this thread alone keeps the ".".
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return locale;
}

}  // namespace

QString generalNumberText(double value) {
  // "%g" needs at most 13 characters ("-1.23457e+308"); the rest is room to spare.
  char text[32];
  const locale_t previous = uselocale(cLocale());
  const int length = std::snprintf(text, sizeof text, "%g", value);
  uselocale(previous);
  if (length < 0) {
    return QString();
  }
  return QString::fromLatin1(text, qMin(length, int(sizeof text) - 1));
}
