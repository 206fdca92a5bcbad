/*
 * Prepares directories and platform before constructing QApplication, which reads the platform
 * choice at that point, then runs the tests and removes the directories.
 */
#include "WidgetTestMain.h"

#include <QApplication>
#include <QByteArray>
#include <gmock/gmock.h>

#include "TestEnvironment.h"

namespace test_support {

int runWidgetTests(int argc, char **argv) {
  isolateUserDirectories();
  // A variable that is set but empty counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleMock(&argc, argv);
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("morvek_tests"));
  QCoreApplication::setApplicationName(QStringLiteral("morvek_tests"));
  const int result = RUN_ALL_TESTS();
  removeIsolatedRoot();
  return result;
}

}  // namespace test_support
