#include <gmock/gmock.h>

#include "ApplicationLogger.h"
#include "LogCapture.h"

namespace {

// The logger is installed before any capture so that captures lie over it and put it back;
// console lines stay on, since the death tests read them from standard error.
class ExecutionMonitorTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    test_support::LogCapture::setTextFilter(&LogEvent::unescapeMessage);
    ApplicationLogger::instance();
  }
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new ExecutionMonitorTestEnvironment);

}  // namespace
