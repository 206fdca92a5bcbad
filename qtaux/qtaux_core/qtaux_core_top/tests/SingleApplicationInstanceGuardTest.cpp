/*
 * Tests the guard at two levels. Within the process, implementation objects share a temporary
 * directory, which covers the key, the splitting into lines and the giving up after a timeout.
 * With processes of the test program, the order of starts is real: a second start, a start after a
 * kill, and a start while the first instance holds the lock but does not listen yet.
 */
#include <gmock/gmock.h>

#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "WaitUntil.h"
#include "impl/SingleApplicationInstanceGuardImpl.h"

namespace {

using qtaux_core_top_impl::SingleApplicationInstanceGuardImpl;
using test_support::LogCapture;
using test_support::waitUntil;

// The first three rows differ only in the user, which alone must change the key; an empty user
// still gives one. The last row has a letter outside ASCII, so it holds only if the names are
// hashed as UTF-8.
TEST(SingleApplicationInstanceGuardTest, KeyIsTheHexDigestOfTheJoinedNames) {
  struct Case {
    QString application, organization, domain, user, key;
  };
  // Digests from Python's hashlib.
  const Case cases[] = {
      {QStringLiteral("Morvek Server GUI"), QStringLiteral("Morvek"), QString(), QStringLiteral("alice"),
       QStringLiteral("42ebc7bd92e2a4366b5654961d8e71a50ad7aba2")},
      {QStringLiteral("Morvek Server GUI"), QStringLiteral("Morvek"), QString(), QStringLiteral("bob"),
       QStringLiteral("efbb1d6450b57638f981339b06031ef1faaa6582")},
      {QStringLiteral("Morvek Server GUI"), QStringLiteral("Morvek"), QString(), QString(),
       QStringLiteral("8a1292fc43e77143e0bb975e01226bbcb0a79a77")},
      {QStringLiteral("app\u00f6"), QStringLiteral("org"), QStringLiteral("example.org"), QStringLiteral("carol"),
       QStringLiteral("b8bf728fd2cf0e3ccb0655bcb0bde3dc74ad343b")},
  };
  for (const Case &row : cases) {
    EXPECT_EQ(qtaux_core_top_impl::instanceKey(row.application, row.organization, row.domain, row.user), row.key);
  }
}

class GuardInProcessTest : public testing::Test {
 protected:
  // New for each test, so the fixed key below never meets a lock or socket of another test.
  QTemporaryDir m_dir;
  const QString m_key = QStringLiteral("0123abcd");
};

TEST_F(GuardInProcessTest, LinesOfOneReadBecomeMessagesInOrder) {
  SingleApplicationInstanceGuardImpl first(m_dir.path(), m_key, {});
  ASSERT_TRUE(first.isFirstInstance());
  first.startListening();
  QList<QByteArray> received;
  QObject::connect(&first, &SingleApplicationInstanceGuardImpl::messageFromSecondary,
                   [&](const QByteArray &message) { received.append(message); });

  QLocalSocket raw;
  raw.connectToServer(m_dir.path() + QLatin1Char('/') + m_key);
  ASSERT_TRUE(raw.waitForConnected(30000));
  // Two complete lines and the start of a third in one write: two messages are due, and
  // "unfinished" must not appear in the comparison at the end.
  raw.write("wake_up!\r\nwake_up! and more\r\nunfinished");
  ASSERT_TRUE(raw.waitForBytesWritten(30000));
  ASSERT_TRUE(waitUntil([&] { return received.size() >= 2; }));

  // A later instance of the same key connects and hands over its message with the line end.
  SingleApplicationInstanceGuardImpl later(m_dir.path(), m_key, {});
  // The constructor could connect although this thread was not handling the server's events: the
  // system completes a connection to a listening Unix socket by itself. The server picks it up
  // during the wait below.
  EXPECT_FALSE(later.isFirstInstance());
  later.sendMessage("wake_up!");
  ASSERT_TRUE(waitUntil([&] { return received.size() >= 3; }));
  EXPECT_EQ(received, (QList<QByteArray>{"wake_up!", "wake_up! and more", "wake_up!"}));
}

TEST_F(GuardInProcessTest, LaterInstanceThatFindsNoListenerGivesUpAfterItsTimeout) {
  // Takes the lock without opening a socket, as a first instance does that has not started to
  // listen.
  QLockFile held(m_dir.path() + QLatin1Char('/') + m_key + QStringLiteral(".lock"));
  ASSERT_TRUE(held.tryLock(0));
  LogCapture capture;
  // Connect timeout, retry time and write timeout in milliseconds: the constructor gives up after
  // about 200 ms instead of the default 30 seconds.
  SingleApplicationInstanceGuardImpl later(m_dir.path(), m_key, {200, 20, 200});
  EXPECT_FALSE(later.isFirstInstance());
  later.sendMessage("wake_up!");  // not connected: nothing happens
  // Qt calls a socket file that is not there an invalid name.
  EXPECT_EQ(capture.texts(QtCriticalMsg).join(u'\n').toStdString(),
            "Failed to connect to QLocalServer: \"QLocalSocket::connectToServer: Invalid name\"");
}

// Starts of the test program, which keeps a GUI program's main order around the guard.
class GuardProgramTest : public testing::Test {
 protected:
  ~GuardProgramTest() override {
    // A first instance runs until it is stopped, so whatever still runs is killed and waited for
    // before its object is deleted.
    for (QProcess *process : m_processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(30000);
      }
      delete process;
    }
  }

  QProcess *start(const QStringList &arguments = {}) {
    auto *process = new QProcess;
    m_processes.append(process);
    process->start(QStringLiteral(QTAUX_CORE_TOP_TEST_PROGRAM), QStringList{QStringLiteral("guard")} + arguments);
    return process;
  }

  // Waits until the process printed the line; its output so far is kept in m_out.
  bool waitForLine(QProcess *process, const QByteArray &line) {
    // Output is collected over several calls, because one read may end in the middle of a line or
    // already bring lines that a later call asks for.
    QByteArray &out = m_out[process];
    return waitUntil([&] {
      out += process->readAllStandardOutput();
      // Also stops when the process has ended, so a crash does not use up the whole wait; the
      // check after the wait then decides whether the line came.
      return out.split('\n').contains(line) || process->state() == QProcess::NotRunning;
    }) && out.split('\n').contains(line);
  }

  // A later start: ends at once with 0, printing nothing.
  void expectLaterStartWakes(QProcess *first) {
    QProcess *later = start();
    // Longer than the 30 seconds a later instance spends trying to connect, so a failed connection
    // ends the process within this wait.
    ASSERT_TRUE(later->waitForFinished(60000));
    EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_EQ(later->readAllStandardOutput(), QByteArray());
    // The test program returns 0 even if it could not connect. Only the empty error output shows
    // here that neither connecting nor writing failed.
    EXPECT_EQ(later->readAllStandardError(), QByteArray());
    EXPECT_TRUE(waitForLine(first, "message wake_up!"));
  }

  QList<QProcess *> m_processes;
  QHash<QProcess *, QByteArray> m_out;
};

TEST_F(GuardProgramTest, SecondStartWakesTheFirstAndEnds) {
  QProcess *first = start();
  ASSERT_TRUE(waitForLine(first, "listening"));
  expectLaterStartWakes(first);
  expectLaterStartWakes(first);
  // Listening waited for the application object: no socket notifier complaint.
  EXPECT_EQ(first->readAllStandardError(), QByteArray());
}

TEST_F(GuardProgramTest, StartAfterAKilledFirstInstanceBecomesTheFirst) {
  QProcess *killed = start();
  ASSERT_TRUE(waitForLine(killed, "listening"));
  // A killed process cannot clean up, so its lock and socket files stay behind for the next start
  // to take over.
  killed->kill();
  ASSERT_TRUE(killed->waitForFinished(30000));

  QProcess *next = start();
  ASSERT_TRUE(waitForLine(next, "locked"));
  ASSERT_TRUE(waitForLine(next, "listening"));
  expectLaterStartWakes(next);
}

TEST_F(GuardProgramTest, StartWhileTheFirstIsNotListeningYetStillWakesIt) {
  // For 1000 ms after "locked" the lock is held but no socket exists. The later start has to get
  // through by repeating its attempt every 100 ms.
  QProcess *first = start({QStringLiteral("1000")});
  ASSERT_TRUE(waitForLine(first, "locked"));
  expectLaterStartWakes(first);
  // Already collected while waiting for the message, since the program prints "listening" before
  // its event loop can deliver one.
  EXPECT_TRUE(m_out[first].split('\n').contains("listening"));
}

}  // namespace
