#include <gmock/gmock.h>

#include "ApplicationLogger.h"
#include "LogCapture.h"

namespace {

// Captured texts read as the logger prints them, and the process-wide logger exists before
// any capture, so that every capture lies over it and puts it back.
class LoggerTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    test_support::LogCapture::setTextFilter(&LogEvent::unescapeMessage);
    // Not under a capture: the capture would put Qt's own handler back over the logger. The
    // logger's first three lines therefore reach Qt's handler.
    ApplicationLogger::instance()->setConfig(ApplicationLoggerConfig(
        false, true, LogSeverity::Debug, 1048576, 10, false, QString(), QString()));
  }
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new LoggerTestEnvironment);

}  // namespace
