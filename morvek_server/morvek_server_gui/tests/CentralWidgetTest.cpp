/*
 * Runs the launch form through starting, stopping, crashing and failing to start, mostly against a
 * fake server program and once against the real one. The fixture points PathUtil at the fake
 * program and names a record file in the environment; the child process inherits that name and
 * writes its arguments there, so a test can compare them with the settings. createWidget stores
 * the settings before it builds the form, and the tests then look up the form's children and wait
 * on their state. The restart timer is fired by hand, not waited for.
 */
#include <gmock/gmock.h>
#include <signal.h>

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "ApplicationLogger.h"
#include "CentralWidget.h"
#include "Config.h"
#include "GreenTimer.h"
#include "LogCapture.h"
#include "MButton.h"
#include "PathUtil.h"
#include "ServerLaunchConfig.h"
#include "SvgIcon.h"
#include "WaitUntil.h"

namespace {

using test_support::LogCapture;
using test_support::waitUntil;

// A launch form on the fake server, with the launch settings given to the store first.
class CentralWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    // Installed before any capture, which would otherwise lose the handler to it.
    ApplicationLogger::instance();
    // A fatal failure in SetUp skips the test body, but TearDown still runs, so it has to cope
    // with a widget that was not created.
    ASSERT_TRUE(m_dir.isValid());
    m_recordPath = m_dir.filePath(QStringLiteral("arguments.txt"));
    qputenv("MORVEK_FAKE_SERVER_RECORD", QFile::encodeName(m_recordPath));
    PathUtil::setMorvekServerAppPathNameForTests(QStringLiteral(MORVEK_FAKE_SERVER_PATH));
  }

  // The widget goes first, while the store and the environment it was built with are still there.
  // The settings are cleared after the store is deleted, so the next test's store finds none of
  // this test's values.
  void TearDown() override {
    m_widget.reset();
    qunsetenv("MORVEK_FAKE_SERVER_RECORD");
    // Only one test sets this variable. Removing it here also covers the case where an ASSERT
    // leaves that test early; otherwise later fake servers would inherit it.
    qunsetenv("MORVEK_FAKE_SERVER_IGNORE_TERM");
    PathUtil::setMorvekServerAppPathNameForTests(QString());
    delete Config::global();
    QSettings().clear();
  }

  void createWidget(const QString &otherOptions = QString()) {
    ServerLaunchConfig launch;
    launch.m_listenPort = 17777;
    // The space in the name makes the tests cover quoting: the path has to arrive as one argument
    // and stand in quotes in the logged command line.
    launch.m_storageDir = m_dir.filePath(QStringLiteral("storage dir"));
    launch.m_otherOptions = otherOptions;
    launch.saveTo(Config::global());
    m_widget = std::make_unique<CentralWidget>(nullptr);
  }

  template <typename T>
  T *child(const char *name) const {
    // Gives null when no child of that type has the object name, so the names used in the tests
    // must match those the form sets.
    return m_widget->findChild<T *>(QString::fromLatin1(name));
  }
  // Found by type alone, which relies on the form having a single QProcess below it; the same
  // holds for the timer and the text browser.
  QProcess *process() const { return m_widget->findChild<QProcess *>(); }
  GreenTimer *restartTimer() const { return m_widget->findChild<GreenTimer *>(); }
  // The button's text, when its painted face is that of a fresh button with that text.
  QString buttonText() const {
    auto *button = child<MButton>("startStopButton");
    // Grabbed first: a grab of the hidden form lays it out, which sizes the button.
    const QImage face = button->grab().toImage();
    // A child of the form, so that it takes on the same inherited font and palette as the real
    // button. It leaves the form again when this function returns.
    MButton fresh(SvgIcon(), button->text(), m_widget.get());
    fresh.setButtonStyle(button->buttonStyle());
    fresh.setEnabled(button->isEnabled());
    fresh.resize(button->size());
    // Hovering can change how a button is painted, so the flag is copied like the style, the
    // enabled state and the size; otherwise the pointer's position could make equal buttons
    // differ.
    fresh.setAttribute(Qt::WA_UnderMouse, button->testAttribute(Qt::WA_UnderMouse));
    if (face != fresh.grab().toImage()) {
      // This text equals none of the expected ones, so a button whose text was changed without its
      // face following fails the comparison with a readable message.
      return QStringLiteral("a face that is not \"%1\"").arg(button->text());
    }
    return button->text();
  }
  QString viewerText() const { return m_widget->findChild<QTextBrowser *>()->toPlainText(); }

  // Waits until the fake server has written its arguments and printed its line, so its signal
  // handling is in place.
  bool waitForFakeServer() const {
    // The viewer keeps the output of earlier runs, so its text alone does not prove that a
    // restarted server is ready; the record file has to exist as well.
    return waitUntil([this] {
      return process()->state() == QProcess::Running && viewerText().contains(QStringLiteral("is waiting")) &&
             QFile::exists(m_recordPath);
    });
  }

  // The record holds one argument per line. Empty arguments are dropped by the split, and a file
  // that cannot be opened gives an empty list.
  QStringList recordedArguments() const {
    QFile file(m_recordPath);
    if (!file.open(QIODevice::ReadOnly)) {
      return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir m_dir;
  // The fake server writes its arguments to this path and its password variable to the same path
  // with ".environment" added.
  QString m_recordPath;
  std::unique_ptr<CentralWidget> m_widget;
};

TEST_F(CentralWidgetTest, StartPassesListenStorageAndTheSplitOptionsThenStopEndsTheServer) {
  LogCapture log;
  // Both kinds of quotes have to group words: the first option gives "/srv/web root" as one
  // argument, the second gives "s3cret word" as the password.
  createWidget(QStringLiteral("--web-root-dir \"/srv/web root\" --password 's3cret word'"));
  m_widget->start();
  ASSERT_TRUE(waitForFakeServer());
  const QString storageDir = m_dir.filePath(QStringLiteral("storage dir"));
  // The password reaches the server through its environment, not its command line.
  EXPECT_EQ(recordedArguments(),
            (QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:17777"), QStringLiteral("--storage-dir"),
                         storageDir, QStringLiteral("--web-root-dir"), QStringLiteral("/srv/web root")}));
  QFile environment(m_recordPath + QStringLiteral(".environment"));
  ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
  EXPECT_EQ(environment.readAll(), QByteArray("MORVEK_PASSWORD=s3cret word\n"));
  // The log leaves the password out too. Arguments with a space are shown in single quotes, and
  // the space before the closing double quote is part of the expected text.
  EXPECT_EQ(log.texts(QtInfoMsg),
            QStringList{QStringLiteral("Starting server with options: \"--listen 127.0.0.1:17777 --storage-dir '%1' "
                                       "--web-root-dir '/srv/web root' \"")
                            .arg(storageDir)});
  EXPECT_EQ(buttonText(), QStringLiteral("Stop"));
  EXPECT_FALSE(child<QLineEdit>("portField")->isEnabled());
  EXPECT_FALSE(child<QComboBox>("listenHostField")->isEnabled());

  m_widget->start();
  EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Server is already started.")));

  // The button is connected to stop while the server runs.
  child<QPushButton>("startStopButton")->click();
  // Checked without a wait: the click returns only after the process has ended.
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
  EXPECT_EQ(process()->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process()->exitCode(), 0);
  EXPECT_EQ(buttonText(), QStringLiteral("Start"));
  EXPECT_TRUE(child<QLineEdit>("portField")->isEnabled());
  EXPECT_FALSE(restartTimer()->isActive());
  EXPECT_THAT(viewerText().toStdString(), testing::HasSubstr("Process finished. Exit code: 0."));
}

TEST_F(CentralWidgetTest, StopKillsAServerThatIgnoresTheCloseRequest) {
  // Set before the start, because the child gets its environment at that moment.
  qputenv("MORVEK_FAKE_SERVER_IGNORE_TERM", "1");
  createWidget();
  m_widget->start();
  ASSERT_TRUE(waitForFakeServer());
  m_widget->stop();
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
  // A process ended by a signal counts as CrashExit, which tells the forced kill from the normal
  // exit after a close request.
  EXPECT_EQ(process()->exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(buttonText(), QStringLiteral("Start"));
  // The exit looks like a crash, yet no restart may follow, because the stop was asked for.
  EXPECT_FALSE(restartTimer()->isActive());
}

TEST_F(CentralWidgetTest, AServerKilledFromOutsideStartsAgainAfterTheIntervalUntilStopped) {
  LogCapture log;
  createWidget();
  m_widget->start();
  ASSERT_TRUE(waitForFakeServer());
  const qint64 firstPid = process()->processId();
  ::kill(static_cast<pid_t>(firstPid), SIGKILL);
  // The exit reaches the form through the event loop, so the test waits for the timer to become
  // active instead of checking it right after the kill.
  ASSERT_TRUE(waitUntil([this] { return restartTimer()->isActive(); }));
  EXPECT_EQ(restartTimer()->interval(), CentralWidget::kRestartIntervalMs);
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
  // The form keeps its running look while the restart is pending.
  EXPECT_EQ(buttonText(), QStringLiteral("Stop"));
  EXPECT_FALSE(child<QLineEdit>("portField")->isEnabled());
  const QString viewer = viewerText();
  EXPECT_THAT(viewer.toStdString(), testing::HasSubstr("(Crashed)"));
  EXPECT_THAT(viewer.toStdString(), testing::HasSubstr("Process crashed. Exit code: "));
  EXPECT_THAT(viewer.toStdString(), testing::HasSubstr("Process state changed to NotRunning."));

  // The first run's "is waiting" line is still in the viewer. Without this removal,
  // waitForFakeServer could succeed on the first run's leftovers.
  QFile::remove(m_recordPath);
  restartTimer()->fire();
  EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Restarting...")));
  ASSERT_TRUE(waitForFakeServer());
  EXPECT_NE(process()->processId(), firstPid);

  // A stop while the next restart is pending cancels it.
  ::kill(static_cast<pid_t>(process()->processId()), SIGKILL);
  ASSERT_TRUE(waitUntil([this] { return restartTimer()->isActive(); }));
  child<QPushButton>("startStopButton")->click();
  EXPECT_FALSE(restartTimer()->isActive());
  EXPECT_EQ(buttonText(), QStringLiteral("Start"));
  // Even when the cancelled timer is fired by hand, no server may start.
  restartTimer()->fire();
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
}

TEST_F(CentralWidgetTest, AMissingProgramFailsToStartAndIsNotRetried) {
  const QString missing = m_dir.filePath(QStringLiteral("no_such_server"));
  PathUtil::setMorvekServerAppPathNameForTests(missing);
  createWidget();
  m_widget->start();
  // Until the failure is known, the form has its running look.
  EXPECT_EQ(buttonText(), QStringLiteral("Stop"));
  // The failure is reported after start has returned. Unlike a crash, it brings back the idle look
  // and leaves the timer inactive.
  ASSERT_TRUE(waitUntil([this] { return viewerText().contains(QStringLiteral("(FailedToStart)")); }));
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
  EXPECT_FALSE(restartTimer()->isActive());
  EXPECT_EQ(buttonText(), QStringLiteral("Start"));
  EXPECT_TRUE(child<QLineEdit>("portField")->isEnabled());
}

TEST_F(CentralWidgetTest, FinishedEditsAreStoredTrimmedAndAnInvalidFormStartsNothing) {
  createWidget();
  QComboBox *host = child<QComboBox>("listenHostField");
  QLineEdit *port = child<QLineEdit>("portField");
  EXPECT_EQ(host->currentText(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(port->text(), QStringLiteral("17777"));
  host->setEditText(QStringLiteral("  LocalHost "));
  // Setting text from code does not emit editingFinished, so the test emits it to make the form
  // store the value.
  emit host->lineEdit()->editingFinished();
  // One above 65535 would already be too much for a 16-bit port; 70000 is stored as 0, while the
  // field keeps the typed text for the later error message.
  port->setText(QStringLiteral("70000"));
  emit port->editingFinished();
  const ServerLaunchConfig stored = ServerLaunchConfig::getFrom(Config::global()->commonConfigSections());
  EXPECT_EQ(stored.m_listenHost, QStringLiteral("localhost"));
  EXPECT_EQ(stored.m_listenPort, 0);

  // Created after the edits, so that the list compared below holds what start logs.
  LogCapture log;
  m_widget->start();
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Invalid port: \"70000\"")});
  EXPECT_EQ(process()->state(), QProcess::NotRunning);
  EXPECT_EQ(buttonText(), QStringLiteral("Start"));
}

TEST_F(CentralWidgetTest, TheRealServerServesTlsAndStopsCleanly) {
  PathUtil::setMorvekServerAppPathNameForTests(QStringLiteral(MORVEK_SERVER_APP_PATH));
  const QString storageDir = m_dir.filePath(QStringLiteral("storage"));
  ServerLaunchConfig launch;
  launch.m_storageDir = storageDir;
  // A later '--listen' wins: port 0 lets the system choose, and the server's ready line tells.
  launch.m_otherOptions = QStringLiteral("--listen 127.0.0.1:0");
  launch.saveTo(Config::global());
  m_widget = std::make_unique<CentralWidget>(nullptr);
  m_widget->start();
  const QRegularExpression ready(QStringLiteral("Listening on 127\\.0\\.0\\.1:(\\d+): native clients over TLS"));
  ASSERT_TRUE(waitUntil([&] { return ready.match(viewerText()).hasMatch(); }, 120000)) << viewerText().toStdString();
  const quint16 port = quint16(ready.match(viewerText()).captured(1).toUInt());
  ASSERT_NE(port, 0);

  QProcess client;
  client.start(QStringLiteral("openssl"),
               {QStringLiteral("s_client"), QStringLiteral("-brief"), QStringLiteral("-connect"),
                QStringLiteral("127.0.0.1:%1").arg(port)});
  // s_client ends when its input ends; with the channel left open it would stay connected and the
  // wait below would run out.
  client.closeWriteChannel();
  ASSERT_TRUE(client.waitForFinished(60000));
  EXPECT_EQ(client.exitCode(), 0);
  // With -brief, s_client writes its connection summary to standard error.
  EXPECT_THAT(client.readAllStandardError().toStdString(), testing::HasSubstr("CONNECTION ESTABLISHED"));

  // The lock file exists while the server runs and is gone after an orderly end, so its absence
  // after stop shows that the server finished its own shutdown.
  const QString lockFile = storageDir + QStringLiteral("/morvek_server_database_v9.db.lock");
  EXPECT_TRUE(QFile::exists(lockFile));
  m_widget->stop();
  EXPECT_EQ(process()->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process()->exitCode(), 0);
  EXPECT_FALSE(QFile::exists(lockFile));
}

TEST(PathUtilTest, TheBuildTreeServerIsFoundBesideTheProgramsDirectory) {
  LogCapture log;
  // Canonical paths resolve links and ".." parts, so two spellings of the same file compare equal.
  const QString expected = QFileInfo(QStringLiteral(MORVEK_SERVER_APP_PATH)).canonicalFilePath();
  EXPECT_EQ(QFileInfo(PathUtil::morvekServerAppPathName()).canonicalFilePath(), expected);
  EXPECT_EQ(PathUtil::serverAppDirPath(), QFileInfo(expected).absolutePath());
  EXPECT_TRUE(log.isEmpty());
}

}  // namespace
