/*
 * Checks in forked children which hooks fatalExit runs, in what order, and with which code the
 * process ends. A hook is live from the construction of its FatalExitHookRegistration until that
 * object goes out of scope.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <stdexcept>

#include "FatalExit.h"

namespace {

class FatalExitDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

// Standard error is made fully buffered in the child, so the text reaches the parent only
// when the exit flushes it.
TEST_F(FatalExitDeathTest, RunsLiveHooksNewestFirstFlushesAndExitsWithTheCode) {
  // The buffered line was written before fatalExit and so comes first. The hooks then run from
  // second back to first; the throwing one between them does not stop the rest, and the one whose
  // scope has ended stays silent.
  EXPECT_EXIT(
      {
        static char buffer[4096];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        FatalExitHookRegistration first([] { std::fputs("first hook\n", stderr); });
        FatalExitHookRegistration throwing([] { throw std::runtime_error("hook failed"); });
        FatalExitHookRegistration second([] { std::fputs("second hook\n", stderr); });
        {
          FatalExitHookRegistration gone([] { std::fputs("removed hook\n", stderr); });
        }
        std::fputs("buffered line\n", stderr);
        fatalExit(3);
      },
      testing::ExitedWithCode(3), "^buffered line\nsecond hook\nfirst hook\n$");
}

TEST_F(FatalExitDeathTest, MinusOneEndsWith255AndAHookCallingFatalExitEndsAtOnce) {
  // nested is the newest hook and runs first. Its own fatalExit ends the process before the older
  // hook runs or the outer code 1 is used; an exit status keeps only the low 8 bits, so -1 is seen
  // as 255.
  EXPECT_EXIT(
      {
        FatalExitHookRegistration later([] { std::fputs("not reached\n", stderr); });
        FatalExitHookRegistration nested([] {
          std::fputs("nested\n", stderr);
          fatalExit(-1);
        });
        fatalExit(1);
      },
      testing::ExitedWithCode(255), "^nested\n$");
}

}  // namespace
