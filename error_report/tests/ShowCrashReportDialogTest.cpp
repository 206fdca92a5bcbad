/*
 * Tests showCrashReportDialog, which blocks its caller until the dialog is closed, from the GUI
 * thread and from a worker. Because the test body cannot act while the call blocks, SetUp starts a
 * timer that fires inside the running event loop, finds the visible dialog, records what it sees
 * in m_sighting and closes the dialog. The tests then judge that record after the call has
 * returned. Both finish by delivering deferred deletes, to see that the dialog is really freed.
 */
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gmock/gmock.h>
#include <memory>

#include "ApplicationConfig.h"
#include "ApplicationLogger.h"
#include "CrashReportDialog.h"
#include "WaitUntil.h"
#include "impl/CrashReportDialogImpl.h"

namespace {

using error_report_impl::CrashReportDialogImpl;

// What the test saw while the dialog was up, taken by a zero-interval timer on the GUI thread
// that then closes the dialog.
struct DialogSighting {
  // Stays false if the timer never met a dialog; the tests assert it first, since the other fields
  // would then hold mere defaults.
  bool seen = false;
  bool onGuiThread = false;
  bool modal = false;
  QString editorText;
  QString newestReportFileContent;
  // Turns null when the dialog is destroyed, so deletion can be checked without touching freed
  // memory.
  QPointer<CrashReportDialogImpl> dialog;
};

class ShowCrashReportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The real logger writes the crash report file; a log capture would swallow the message.
    ApplicationLogger::instance()->clearCrashReports();
    // The timer has to be running before the test body makes its blocking call.
    connect();
  }

  void connect() {
    QObject::connect(&m_closer, &QTimer::timeout, [this] {
      CrashReportDialogImpl *dialog = nullptr;
      for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = dynamic_cast<CrashReportDialogImpl *>(widget);
            candidate != nullptr && candidate->isVisible()) {
          dialog = candidate;
        }
      }
      // No dialog yet: the timer keeps running and looks again on the next pass of the event loop.
      if (dialog == nullptr) {
        return;
      }
      m_closer.stop();
      m_sighting.seen = true;
      m_sighting.onGuiThread = dialog->thread() == QApplication::instance()->thread();
      m_sighting.modal = QApplication::activeModalWidget() == dialog;
      m_sighting.editorText = dialog->findChild<QTextEdit *>()->toPlainText();
      // Read while the dialog is still open, which proves that the file was written before the
      // dialog appeared.
      const QFileInfoList reports = ApplicationLogger::instance()->crashReportFileList();
      if (!reports.isEmpty()) {
        QFile file(reports.last().absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) {
          // The editor holds the process list's "\r\n" as plain line ends.
          m_sighting.newestReportFileContent =
              QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }
      }
      m_sighting.dialog = dialog;
      // Must come before close(), since closing is what releases a waiting worker.
      m_beforeClose();
      dialog->close();
    });
    m_closer.start(0);
  }

  ApplicationConfig m_config;
  QTimer m_closer;
  DialogSighting m_sighting;
  // A do-nothing default, because calling an empty std::function would throw.
  std::function<void()> m_beforeClose = [] {};
};

TEST_F(ShowCrashReportDialogTest, ShowsTheFullReportAfterItWasWritten) {
  showCrashReportDialog(QStringLiteral("Crash on the GUI thread"));

  ASSERT_TRUE(m_sighting.seen);
  EXPECT_TRUE(m_sighting.modal);
  EXPECT_TRUE(m_sighting.editorText.startsWith(
      QStringLiteral("Crash on the GUI thread\n\n-------------------- Application Info\n")));
  // The file holds the report the dialog shows, after the logger's own heading.
  EXPECT_TRUE(m_sighting.newestReportFileContent.endsWith(m_sighting.editorText));
  EXPECT_TRUE(m_sighting.newestReportFileContent.startsWith(
      QStringLiteral("Please, send this crash report to application manufacturer.")));
  // No event loop runs at this point, so the deferred delete has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_sighting.dialog.isNull());
}

TEST_F(ShowCrashReportDialogTest, AWorkerWaitsUntilTheDialogOnTheGuiThreadIsClosed) {
  std::atomic<bool> closing{false};
  std::atomic<bool> returned{false};
  std::atomic<bool> closedBeforeReturn{false};
  m_beforeClose = [&] { closing = true; };
  std::unique_ptr<QThread> worker(QThread::create([&] {
    showCrashReportDialog(QStringLiteral("Crash on a worker"));
    // Stored before returned is set, so the GUI thread sees the final value once it sees returned.
    closedBeforeReturn = closing.load();
    returned = true;
  }));
  worker->start();

  // The GUI thread must go on handling events here, for the dialog and the timer both need it; a
  // plain worker->wait() would deadlock.
  ASSERT_TRUE(test_support::waitUntil([&] { return returned.load(); }));
  worker->wait();
  EXPECT_TRUE(closedBeforeReturn);
  ASSERT_TRUE(m_sighting.seen);
  EXPECT_TRUE(m_sighting.onGuiThread);
  EXPECT_TRUE(m_sighting.editorText.startsWith(QStringLiteral("Crash on a worker\n\n")));
  EXPECT_TRUE(m_sighting.newestReportFileContent.endsWith(m_sighting.editorText));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_sighting.dialog.isNull());
}

}  // namespace
