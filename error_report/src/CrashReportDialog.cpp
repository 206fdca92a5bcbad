#include "CrashReportDialog.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "CoreCrashReporter.h"
#include "ErrorReportText.h"
#include "impl/CrashReportDialogImpl.h"

CrashReportDialog::CrashReportDialog(QWidget *parent) : QDialog(parent, Qt::WindowFlags()) {}

void showCrashReportDialog(const QString &crashText) {
  QCoreApplication *application = QCoreApplication::instance();
  if (application != nullptr && QThread::currentThread() != application->thread()) {
    const QString copy = crashText;
    QMetaObject::invokeMethod(
        application, [copy] { showCrashReportDialog(copy); }, Qt::BlockingQueuedConnection);
    return;
  }
  const QString report = crashText + QStringLiteral("\n\n") + buildErrorReportText();
  CoreCrashReporter::onCrashReport(report);
  // Widgets need a QApplication; without one the report file is all there is.
  if (qobject_cast<QApplication *>(application) == nullptr) {
    return;
  }
  auto *dialog = new error_report_impl::CrashReportDialogImpl(report, nullptr);
  dialog->exec();
}
