/*
 * Keeps the logger in a function-local static, which C++ constructs once even if threads race.
 */
#include "ApplicationLogger.h"

#include "impl/ApplicationLoggerImpl.h"

ApplicationLogger *ApplicationLogger::instance() {
  static application_logger_impl::ApplicationLoggerImpl logger;
  return &logger;
}
