#include "User.h"

// Test programs make hundreds of password hashes; at the production count each costs a large
// part of a second. Lowered before main, so that no thread hashes before it.
namespace {

const bool kIsLowered = [] {
  User::setPasswordHashIterationCountForTests(1000);
  return true;
}();

}  // namespace
