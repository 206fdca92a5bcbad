/*
 * Turns a fault into a crash report and ends the process. onUnhandledException walks the stack
 * from the fault's context, names the thread, has crashReportText join the parts and passes the
 * text to the handler held by crashReportHandler, or logs it when none is set. An exception on the
 * way is swallowed, so control still reaches terminateProcessNow.
 */
#include "impl/ExecutionMonitorImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <unistd.h>

#include "impl/StackWalkerImplLinux.h"

namespace execution_monitor_impl {
namespace {

constexpr int kMaximumReportFrames = 150;

}  // namespace

ExecutionMonitorImpl::~ExecutionMonitorImpl() = default;

ExecutionMonitor::CrashReportHandler &crashReportHandler() {
  // Being local to the function, the handler is constructed on the first call, whatever the order
  // of static initialization.
  static ExecutionMonitor::CrashReportHandler handler;
  return handler;
}

QString ExecutionMonitorImpl::crashReportText(const QString &description,
                                              const QString &threadName,
                                              const QString &callStack) {
  return QStringLiteral("Unable to continue because of a hardware or system error:\n\n") +
         u'"' + description + QStringLiteral("\"\n\n") + QStringLiteral("Thread: ") +
         threadName + QStringLiteral("\n\n") + QStringLiteral("Call stack:\n") + callStack +
         QStringLiteral("\n\n") +
         QStringLiteral("Sorry, but this error is unrecoverable, application will be closed.");
}

void ExecutionMonitorImpl::onUnhandledException(const QString &description,
                                                const void *context) {
  try {
    QString callStack;
    {
      StackWalkerImplLinux walker(context);
      callStack = walker.callStackText(0, kMaximumReportFrames);
    }
    const QCoreApplication *application = QCoreApplication::instance();
    QThread *thread = QThread::currentThread();
    // The thread that owns the application object counts as the main one. Without an application,
    // or on another thread, the object name is used, which may be empty.
    const QString threadName = application != nullptr && thread == application->thread()
                                   ? QStringLiteral("Main Thread")
                                   : thread->objectName();
    const QString report = crashReportText(description, threadName, callStack);
    const ExecutionMonitor::CrashReportHandler &handler = crashReportHandler();
    if (!handler) {
      qCritical() << report;
    } else {
      handler(report);
    }
  } catch (...) {
  }
  terminateProcessNow();
}

void terminateProcessNow() { _exit(7); }

}  // namespace execution_monitor_impl
