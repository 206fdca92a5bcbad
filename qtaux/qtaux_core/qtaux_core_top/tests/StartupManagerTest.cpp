/*
 * Tests the autostart entry from the on/off switch down to a real launch. The fixture points
 * XDG_CONFIG_HOME at a temporary directory, so entries are written and removed there and not in
 * the user's own configuration. The cases cover the entry's text, its removal, the escaping and
 * the logged failures; one has gio launch an entry, and the last starts the test program to see
 * which arguments count as a start at log-in.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "StartupManager.h"
#include "WaitUntil.h"
#include "impl/StartupManagerXdgImpl.h"

namespace {

using qtaux_core_top_impl::StartupManagerXdgImpl;
using test_support::LogCapture;

// A file that cannot be opened reads as empty, which the comparisons with non-empty texts report
// as a mismatch.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so a script written this way can be run straight afterwards.
bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each test has a configuration directory of its own.
class StartupManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previousConfigHome = qgetenv("XDG_CONFIG_HOME");
    // Works for each test because the entry's directory is looked up anew at every call; only the
    // entry's name is kept for the whole process.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previousConfigHome); }

  QString autostartDir() const { return m_configHome.path() + QStringLiteral("/autostart"); }
  QString entryPath() const {
    return autostartDir() + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".desktop");
  }

  QTemporaryDir m_configHome;
  QTemporaryDir m_work;

 private:
  QByteArray m_previousConfigHome;
};

TEST_F(StartupManagerTest, OnWritesOneEntryForThisProgramAndOffRemovesItSilently) {
  ASSERT_FALSE(QFile::exists(autostartDir()));
  LogCapture capture;
  StartupManager::setStartAtSystemStartup(true);
  // Switching on twice must replace the entry, not add a second one.
  StartupManager::setStartAtSystemStartup(true);
  EXPECT_EQ(QDir(autostartDir()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QCoreApplication::applicationName() + QStringLiteral(".desktop")});
  // Put together without any escaping, so it matches only while the test program's own name and
  // path hold no character that needs it.
  const QByteArray expected = "[Desktop Entry]\nType=Application\nName=" +
                              QCoreApplication::applicationName().toUtf8() + "\nExec=\"" +
                              QFile::encodeName(QCoreApplication::applicationFilePath()) + "\" --autostart\n";
  EXPECT_EQ(readAll(entryPath()), expected);

  StartupManager::setStartAtSystemStartup(false);
  EXPECT_FALSE(QFile::exists(entryPath()));
  // With the entry already gone, this call must not log anything; the capture covers both rounds.
  StartupManager::setStartAtSystemStartup(false);
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

TEST_F(StartupManagerTest, GioLaunchesTheEntryWithTheProgramPathIntact) {
  const QString dir = m_work.path() + QStringLiteral("/two words");
  ASSERT_TRUE(QDir().mkpath(dir));
  // The path holds blanks and all four characters that are reserved inside a quoted Exec argument,
  // so a missing escape would change or split it.
  const QString script = dir + QStringLiteral("/rec $HOME \"q\" `b` \\ end.sh");
  const QString record = m_work.path() + QStringLiteral("/record");
  // Records its own path, the number of its arguments and then each of them on a line. Moving the
  // finished file into place keeps the waiting test from reading half a record.
  ASSERT_TRUE(writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$@\" > '" + QFile::encodeName(record) +
                                    ".tmp' && mv '" + QFile::encodeName(record) + ".tmp' '" +
                                    QFile::encodeName(record) + "'\n"));
  ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QString entry = m_work.path() + QStringLiteral("/entry.desktop");
  ASSERT_TRUE(writeFile(entry, StartupManagerXdgImpl::entryText(script, QStringLiteral("Morvek Server GUI"))));

  QProcess gio;
  gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
  ASSERT_TRUE(gio.waitForFinished(60000));
  EXPECT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
  // The exit of gio does not tell that the launched script is done, so the record itself is
  // awaited.
  ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(record); }));
  // The count of 1 shows that the blanks in the path did not split it into further arguments.
  EXPECT_EQ(readAll(record), QFile::encodeName(script) + "\n1\n--autostart\n");
}

// The tab in the name is written as \t. In the path, "%" is doubled once, while the one backslash
// becomes two by the quoting and four by the file's escapes, which takes eight in the literal.
TEST_F(StartupManagerTest, EntryTextEscapesForTheExecLineAndTheKeyFile) {
  EXPECT_EQ(StartupManagerXdgImpl::entryText(QStringLiteral("/opt/100% sure/a\\b"), QStringLiteral("A\tB")),
            QByteArray("[Desktop Entry]\nType=Application\nName=A\\tB\n"
                       "Exec=\"/opt/100%% sure/a\\\\\\\\b\" --autostart\n"));
}

TEST_F(StartupManagerTest, EntryThatCannotBeWrittenOrRemovedIsLogged) {
  // Works for root too: neither a file in place of the directory nor a directory in place of
  // the entry yields to permissions.
  const auto criticalsOf = [](bool on) {
    LogCapture capture;
    StartupManager::setStartAtSystemStartup(on);
    return capture.texts(QtCriticalMsg);
  };
  // With a plain file called "autostart", no entry can exist below it: the removal that comes
  // first finds nothing and stays silent, and only the write is logged.
  ASSERT_TRUE(writeFile(autostartDir(), "not a directory"));
  EXPECT_EQ(criticalsOf(true).join(u'\n').toStdString(),
            QStringLiteral("Cannot write autostart entry: \"%1\" ; \"Not a directory\"").arg(entryPath()).toStdString());
  ASSERT_TRUE(QFile::remove(autostartDir()));
  // Makes the entry's path a directory with something in it, which exists() accepts but remove()
  // cannot delete.
  ASSERT_TRUE(QDir().mkpath(entryPath() + QStringLiteral("/inside")));
  EXPECT_EQ(criticalsOf(false).join(u'\n').toStdString(),
            QStringLiteral("Cannot remove autostart entry: \"%1\" ; \"Is a directory\"").arg(entryPath()).toStdString());
}

TEST(StartupManagerLaunchTest, OnlyTheExactArgumentCountsAsStartedAtLogIn) {
  struct Case {
    QStringList arguments;
    QByteArray printed;  // before and after the application object exists
  };
  // The first word is "no" in every row, since without an application object the answer is false.
  // The mode argument "autostart" has no dashes and does not count either, as the last row shows.
  const Case cases[] = {
      {{QStringLiteral("--autostart")}, "no yes\n"},
      {{QStringLiteral("other"), QStringLiteral("--autostart")}, "no yes\n"},
      {{QStringLiteral("--AUTOSTART")}, "no no\n"},
      {{QStringLiteral("--autostart=1")}, "no no\n"},
      {{}, "no no\n"},
  };
  for (const Case &row : cases) {
    SCOPED_TRACE(row.arguments.join(u' ').toStdString());
    QProcess program;
    program.start(QStringLiteral(QTAUX_CORE_TOP_TEST_PROGRAM), QStringList{QStringLiteral("autostart")} + row.arguments);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.readAllStandardOutput(), row.printed);
  }
}

}  // namespace
