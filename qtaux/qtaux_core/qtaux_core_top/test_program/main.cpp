// Started by the tests of this module, with a mode as its first argument:
//   guard [delay]  keeps a GUI program's main order: the guard before the application object, a
//                  later instance sending "wake_up!" and ending with 0. The first instance
//                  prints "locked", waits `delay` milliseconds before it creates its
//                  application object, prints "listening" and then "message <bytes>" for every
//                  message, until it is stopped.
//   autostart ...  prints whether the program counts as started at log-in, before and after its
//                  application object exists.
#include <QByteArray>
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "SingleApplicationInstanceGuard.h"
#include "StartupManager.h"

namespace {

void printLine(const QByteArray &line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QByteArray yesNo(bool value) { return value ? QByteArrayLiteral("yes") : QByteArrayLiteral("no"); }

}  // namespace

int main(int argc, char **argv) {
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (mode == "autostart") {
    const bool before = StartupManager::isLaunchedAtSystemStartup();
    QCoreApplication application(argc, argv);
    printLine(yesNo(before) + ' ' + yesNo(StartupManager::isLaunchedAtSystemStartup()));
    return 0;
  }
  QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));
  SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global();
  if (guard->isSecondaryInstance()) {
    guard->sendMessage(QByteArrayLiteral("wake_up!"));
    return 0;
  }
  printLine("locked");
  if (argc > 2) {
    QThread::msleep(QByteArray(argv[2]).toULong());
  }
  QCoreApplication application(argc, argv);
  QObject::connect(
      guard, &SingleApplicationInstanceGuard::messageFromSecondary, &application,
      [](const QByteArray &message) { printLine("message " + message); }, Qt::QueuedConnection);
  printLine("listening");
  return QCoreApplication::exec();
}
