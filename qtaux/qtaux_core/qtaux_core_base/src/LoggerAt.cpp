/*
 * Builds a Qt message logger from a std::source_location and reports unexpected enum numbers
 * through it.
 */
#include "LoggerAt.h"

#include <QDebug>

QMessageLogger loggerAt(const std::source_location &where) {
  return QMessageLogger(where.file_name(), static_cast<int>(where.line()), where.function_name());
}

void logUnexpectedEnumNumber(const char *word, int number, std::source_location where) {
  loggerAt(where).critical() << word << number;
}
