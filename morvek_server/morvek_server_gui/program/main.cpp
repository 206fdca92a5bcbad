#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include "Application.h"
#include "ApplicationLogger.h"
#include "CrashReportViewer.h"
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

  // A crash starts the program again to show its report; that run skips the instance guard,
  // which the dying process may still hold.
  if (const QString report = CrashReportViewer::reportFileArgument(argc, argv); !report.isEmpty()) {
    return CrashReportViewer::run(argc, argv, report);
  }
  ExecutionMonitor::setCrashReportHandler(CrashReportViewer::crashHandler(argv[0]));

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
