#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include "Application.h"
#include "ApplicationLogger.h"
#include "ExecutionMonitor.h"
#include "MainWindow.h"
#include "SingleApplicationInstanceGuard.h"
#include "WidgetUtil.h"

namespace {

const QByteArray kWakeUpMessage = QByteArrayLiteral("wake_up!");

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));

  SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global();
  if (guard->isSecondaryInstance()) {
    guard->sendMessage(kWakeUpMessage);
    return 0;
  }

  ApplicationLogger::instance();
  Application application(argc, argv);
  QObject::connect(
      guard, &SingleApplicationInstanceGuard::messageFromSecondary, &application,
      [](const QByteArray &message) {
        if (message != kWakeUpMessage) {
          return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
          if (dynamic_cast<MainWindow *>(widget) != nullptr) {
            showAndActivateWindow(widget);
          }
        }
      },
      Qt::QueuedConnection);
  MainWindow mainWindow;

  int result = 0;
  // An exception that escapes the event loop ends the program with 1, as for the server.
  const int monitored = ExecutionMonitor::execute([&] { result = application.exec(); });
  return monitored != 0 ? monitored : result;
}
