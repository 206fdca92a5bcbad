#pragma once

#include <QString>

namespace test_support {

// Points the per-user data, config, cache, state and runtime locations at a temporary directory
// so that no test writes into the real ones. Call before the application object is created.
void isolateUserDirectories();

// The temporary root chosen by isolateUserDirectories().
QString isolatedRoot();

// Removes the temporary root; the test main calls it on exit.
void removeIsolatedRoot();

}  // namespace test_support
