/*
 * Runs the widget tests at 144 dpi, setting the environment before the application starts.
 */
#include <QByteArray>

#include "WidgetTestMain.h"

int main(int argc, char **argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_FONT_DPI", "144");
  return test_support::runWidgetTests(argc, argv);
}
