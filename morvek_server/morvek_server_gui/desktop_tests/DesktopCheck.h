#pragma once

#include <cstdio>

// The desktop test programs print one line per check and end with 1 when any failed.
namespace desktop_check {

inline int g_failures = 0;

inline void check(bool condition, const char *what) {
  std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!condition) {
    ++g_failures;
  }
}

inline int exitCode() { return g_failures == 0 ? 0 : 1; }

}  // namespace desktop_check
