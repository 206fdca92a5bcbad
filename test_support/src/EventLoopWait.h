#pragma once

#include <functional>

namespace test_support {

// Runs the event loop until the condition holds; false when it still fails after the limit,
// which only a broken build reaches.
bool waitUntil(const std::function<bool()> &condition, int limitMillis = 20000);

}  // namespace test_support
