#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "TestEnvironment.h"

// Runs check in a new run of the test program, before anything else of the process has
// touched the state it looks at (a counter's first value, a list built on its first call), and
// expects it to return true. The program is started again for it, not forked, and runs only the
// current test there, from its start: call this first in the test.
inline void expectInFreshProcess(const std::function<bool()> &check) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool passed = check();
        test_support::removeIsolatedRoot();
        // Straight out: the rest of the run (and its leak check) belongs to the parent.
        std::_Exit(passed ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
