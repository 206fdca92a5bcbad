// morvek_xvfb_run <program> [arguments...]: runs the program on a private Xvfb display with the
// xcb platform and ends with its exit code (1 when the display or the program fails), so that
// ctest can register any screenshot program as a test of its own.
#include <QCoreApplication>
#include <cstdio>

#include "XvfbDisplay.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = app.arguments().mid(1);
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "usage: morvek_xvfb_run <program> [arguments...]\n");
    return 2;
  }
  const test_support::XvfbDisplay display;
  if (!display.isRunning()) {
    std::fprintf(stderr, "%s\n", qPrintable(display.error()));
    return 1;
  }
  const QString program = arguments.takeFirst();
  const test_support::XvfbDisplay::Run run = display.run(program, arguments);
  std::fwrite(run.output.constData(), 1, size_t(run.output.size()), stdout);
  if (!run.finished) {
    std::fprintf(stderr, "%s did not finish normally on %s\n", qPrintable(program),
                 qPrintable(display.displayName()));
    return 1;
  }
  return run.exitCode;
}
