#pragma once

#include <QDialog>
#include <QString>

class QWidget;

// The public face of the crash report dialog.
class CrashReportDialog : public QDialog {
 public:
  explicit CrashReportDialog(QWidget *parent);
};

// The in-process crash handler: completes the crash text with buildErrorReportText, hands the
// report to CoreCrashReporter (which writes the crash report file) and shows it in a modal
// dialog on the application's thread. Called on another thread it waits there until the dialog
// has been closed. Returns when the dialog is gone.
void showCrashReportDialog(const QString &crashText);
