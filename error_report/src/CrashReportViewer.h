#pragma once

#include <QString>

#include "ExecutionMonitor.h"

// Crash reports of the control program shown by a process of their own. No window can run
// safely inside a fault handler, and the execution monitor ends the faulting process within
// seconds, so the dying process writes its report and starts the program again in viewer mode
// ("<program> --show-crash-report FILE"), which shows only the crash report dialog.
namespace CrashReportViewer {

// "--show-crash-report".
QString option();

// The report file named after the option on the command line; empty without the option.
QString reportFileArgument(int argc, char **argv);

// The crash handler of the control program: completes the crash text as showCrashReportDialog
// does, hands it to CoreCrashReporter, which writes the crash report file, and starts the
// viewer for that file from /proc/self/exe with `programName` as its argv[0]. Runs on the
// faulting thread and returns at once.
ExecutionMonitor::CrashReportHandler crashHandler(const char *programName);

// The viewer mode: an application object with the toolkit's style and fonts, and the dialog
// with the file's text until it is closed. 1 when the file cannot be read.
int run(int &argc, char **argv, const QString &reportFile);

}  // namespace CrashReportViewer
