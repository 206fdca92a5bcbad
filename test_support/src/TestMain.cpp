/*
 * Runs a program's tests under a core application, with the user directories redirected before
 * that object exists and removed after the last test.
 */
#include <gmock/gmock.h>

#include "CatchingCoreApplication.h"
#include "TestEnvironment.h"

int main(int argc, char **argv) {
  test_support::isolateUserDirectories();
  testing::InitGoogleMock(&argc, argv);
  CatchingCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("morvek_tests"));
  QCoreApplication::setApplicationName(QStringLiteral("morvek_tests"));
  const int result = RUN_ALL_TESTS();
  test_support::removeIsolatedRoot();
  return result;
}
