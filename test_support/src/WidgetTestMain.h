#pragma once

namespace test_support {

// The body of a widget test program's main: isolated user directories, the offscreen platform
// unless QT_QPA_PLATFORM names another, a QApplication, then every test. A program that needs a
// particular screen (its DPI, say) sets the environment before calling it.
int runWidgetTests(int argc, char **argv);

}  // namespace test_support
