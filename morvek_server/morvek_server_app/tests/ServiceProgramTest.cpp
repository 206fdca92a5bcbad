/*
 * Runs the server program as a child process and checks its systemd service commands and its
 * service mode from the outside: exit codes, log texts, files written and messages sent. For the
 * commands, the fixture puts a fake systemctl script in a temporary directory, points the program
 * at it through environment variables, and reads back the log of calls the script leaves. For the
 * service mode, a test binds a NotifySocket, hands its path to the server in NOTIFY_SOCKET and
 * reads the datagrams that arrive. The socket has to be bound before the server starts, since the
 * kernel then queues messages until the test asks for them.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>

#include "ServerProgram.h"

using namespace server_program;

namespace {

// Records each call's arguments, one call a line; is-active answers "active" from its
// FAKE_ACTIVE_AFTER-th call on; every other command exits with FAKE_SYSTEMCTL_EXIT.
const char kFakeSystemctl[] = R"(#!/bin/sh
echo "$*" >> "$FAKE_SYSTEMCTL_LOG"
if [ "$1" = is-active ]; then
  calls=$(($(cat "$FAKE_SYSTEMCTL_LOG.active" 2>/dev/null || echo 0) + 1))
  echo "$calls" > "$FAKE_SYSTEMCTL_LOG.active"
  [ "$calls" -ge "${FAKE_ACTIVE_AFTER:-1}" ] && exit 0
  exit 3
fi
exit "${FAKE_SYSTEMCTL_EXIT:-0}"
)";

int permissionsOf(const QString &path) {
  struct stat status {};
  // The mask drops the file type and keeps the mode bits, so a regular file's 0100644 becomes
  // 0644. The -1 for a failed stat matches no real mode, so a missing file fails a comparison.
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777)
                                                                   : -1;
}

QString readText(const QString &path) {
  QFile file(path);
  // A file that can't be opened reads as empty text. runService relies on this: when the program
  // made no systemctl call there is no log, and the list of calls comes out empty.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ServiceProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir().mkpath(path("work")));
    QFile script(path("systemctl"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kFakeSystemctl);
    script.close();
    // Execute permission alone is not enough for a script, because the shell has to open and read
    // it too. The close before this flushes the buffered text to disk before anything can run it.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    m_environment.insert(QStringLiteral("MORVEK_SYSTEMCTL"), path("systemctl"));
    m_environment.insert(QStringLiteral("MORVEK_SYSTEMD_UNIT_DIR"), path("units"));
    m_environment.insert(QStringLiteral("FAKE_SYSTEMCTL_LOG"), path("calls"));
    // The tests may themselves run under systemd or with a pass phrase set. Inherited values are
    // dropped so that they can't influence runs that expect neither.
    m_environment.remove(QStringLiteral("NOTIFY_SOCKET"));
    m_environment.remove(QStringLiteral("MORVEK_SSL_PRIVATE_KEY_PASSWORD"));
  }

  QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
  QString unitPath() const { return path("units/MorvekServer.service"); }
  QString environmentFilePath() const { return path("units/MorvekServer.env"); }

  // Runs the program in the work directory; the systemctl calls it made, one a line.
  Outcome runService(const QStringList &arguments, QStringList *calls) {
    // The fake appends to its log, so the previous run's calls must go first. Its separate count
    // of is-active calls, in "calls.active", is left alone and runs on through a test.
    QFile::remove(path("calls"));
    const Outcome outcome = run(arguments, m_environment, path("work"));
    *calls = readText(path("calls")).split(u'\n', Qt::SkipEmptyParts);
    return outcome;
  }

  QTemporaryDir m_dir;
  // A copy of the test's own environment: changes made here reach the runs started by runService,
  // not the test process itself.
  QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(ServiceProgramTest, InstallStartAndUninstallGoThroughSystemctl) {
  QStringList calls;
  // The values are chosen to need escaping. The storage directory has a space, a "%" that systemd
  // would expand as a specifier and a "$" that it would expand as a variable; the pass phrase has
  // quotes and a "$".
  const QStringList install = {QStringLiteral("--install-service"),
                               QStringLiteral("--listen"),
                               QStringLiteral("127.0.0.1:7777"),
                               QStringLiteral("--storage-dir"),
                               QStringLiteral("st %h $HOME"),
                               QStringLiteral("--cloud"),
                               QStringLiteral("--control-server"),
                               QStringLiteral("127.0.0.1:9"),
                               QStringLiteral("--ssl-certificate"),
                               QStringLiteral("c.pem"),
                               QStringLiteral("--ssl-private-key"),
                               QStringLiteral("k.pem"),
                               QStringLiteral("--ssl-private-key-password"),
                               QStringLiteral("pass \"phrase\" $1"),
                               QStringLiteral("--username"),
                               QStringLiteral("admin"),
                               QStringLiteral("--password"),
                               QStringLiteral("account-secret")};
  Outcome outcome = runService(install, &calls);
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(logTexts(outcome.out, QStringLiteral("Info")).filter(QStringLiteral("systemd service")),
            QStringList{QStringLiteral("systemd service installed successfully.")});
  // The order matters as well as the calls: daemon-reload makes systemd read the new unit file
  // before enable refers to it.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("daemon-reload"),
                                QStringLiteral("enable MorvekServer.service")}));
  // The storage path is relative to the work directory, so this is where it would appear if
  // installing also opened the storage.
  EXPECT_FALSE(QFileInfo::exists(path("work/st %h $HOME")));

  const QString unit = readText(unitPath());
  EXPECT_EQ(permissionsOf(unitPath()), 0644);
  EXPECT_TRUE(unit.contains(QStringLiteral("\nType=notify\n")));
  EXPECT_TRUE(unit.contains(QStringLiteral("\nWantedBy=multi-user.target\n")));
  // The service runs in the directory the install was run from, so relative paths such as c.pem
  // and k.pem keep their meaning.
  EXPECT_TRUE(unit.contains(QStringLiteral("\nWorkingDirectory=") + path("work") + u'\n'));
  EXPECT_TRUE(unit.contains(QStringLiteral("\nEnvironmentFile=") + environmentFilePath() + u'\n'));
  // "%" and "$" are doubled, so systemd passes on the literal text "st %h $HOME". The line break
  // straight after k.pem proves that neither the pass phrase nor the account options follow on the
  // command line.
  EXPECT_TRUE(unit.contains(QStringLiteral("\nExecStart=" MORVEK_SERVER_APP_PATH
                                           " --run-as-service --listen 127.0.0.1:7777 "
                                           "--storage-dir \"st %%h $$HOME\" --cloud "
                                           "--control-server 127.0.0.1:9 --ssl-certificate c.pem "
                                           "--ssl-private-key k.pem\n")))
      << unit.toStdString();
  // The unit is readable by all users (0644), so the list covers option names as well as the
  // secret values.
  for (const char *secret : {"phrase", "admin", "account-secret", "username", "password"}) {
    EXPECT_FALSE(unit.contains(QLatin1String(secret))) << secret;
  }
  // The pass phrase lives only in the owner's environment file.
  EXPECT_EQ(permissionsOf(environmentFilePath()), 0600);
  // Inside double quotes the file needs a backslash before a quote and before "$", so pass
  // "phrase" $1 is stored as "pass \"phrase\" \$1".
  EXPECT_EQ(readText(environmentFilePath()),
            QStringLiteral("MORVEK_SSL_PRIVATE_KEY_PASSWORD=\"pass \\\"phrase\\\" \\$1\"\n"));

  // The real systemd parser judges the generated unit here, which the fake systemctl can't do.
  // This has to come before the second install, which replaces the unit and removes its
  // environment file.
  QProcess verify;
  verify.start(QStringLiteral("systemd-analyze"),
               {QStringLiteral("verify"), QStringLiteral("--man=no"), unitPath()});
  ASSERT_TRUE(verify.waitForFinished(120000));
  EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();

  // A second install rewrites the unit, and without a pass phrase it names no secrets file.
  outcome = runService({QStringLiteral("--install-service"), QStringLiteral("--listen"),
                        QStringLiteral("127.0.0.1:8888")},
                       &calls);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(calls.size(), 2);
  const QString updated = readText(unitPath());
  EXPECT_TRUE(updated.contains(QStringLiteral(" --run-as-service --listen 127.0.0.1:8888\n")))
      << updated.toStdString();
  EXPECT_FALSE(updated.contains(QStringLiteral("EnvironmentFile=")));
  EXPECT_FALSE(QFileInfo::exists(environmentFilePath()));

  // The start waits until systemd reports the unit active.
  m_environment.insert(QStringLiteral("FAKE_ACTIVE_AFTER"), QStringLiteral("3"));
  outcome = runService({QStringLiteral("--start-service")}, &calls);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(logTexts(outcome.out, QStringLiteral("Info")).filter(QStringLiteral("systemd service")),
            QStringList{QStringLiteral("systemd service started successfully.")});
  const QString isActive = QStringLiteral("is-active --quiet MorvekServer.service");
  // With FAKE_ACTIVE_AFTER at 3, the first is-active finds the service not running, so the start
  // is issued. The second still answers inactive and the third active, which ends the wait.
  // Because of --no-block the start call itself does not wait, hence the polling.
  EXPECT_EQ(calls, (QStringList{isActive, QStringLiteral("start --no-block MorvekServer.service"),
                                isActive, isActive}));

  outcome = runService({QStringLiteral("--uninstall-service")}, &calls);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(logTexts(outcome.out, QStringLiteral("Info")).filter(QStringLiteral("systemd service")),
            QStringList{QStringLiteral("systemd service removed successfully.")});
  // The service is stopped and disabled first, and the closing daemon-reload lets systemd forget
  // the removed unit.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("stop MorvekServer.service"),
                                QStringLiteral("disable MorvekServer.service"),
                                QStringLiteral("daemon-reload")}));
  EXPECT_FALSE(QFileInfo::exists(unitPath()));

  // Nothing left to remove: a success that asks systemd nothing.
  outcome = runService({QStringLiteral("--uninstall-service")}, &calls);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ServiceProgramTest, FailuresEndWith1AndTheirText) {
  struct Case {
    QStringList arguments;
    const char *systemctlExit;
    QString critical;
    // When set, an empty unit file is created before the run; its existence is what matters, not
    // its content.
    bool hasUnit = false;
  };
  // In the first row the fake would report success, so the failure can come only from the absent
  // unit file. In the other two the fake's exit code must reappear in the text, such as 4 in
  // "systemctl exit code 4".
  const std::vector<Case> cases = {
      {{QStringLiteral("--start-service")},
       "0",
       QStringLiteral("Failed to open systemd service for startup. No unit file ") + unitPath()},
      {{QStringLiteral("--install-service"), QStringLiteral("--listen"),
        QStringLiteral("127.0.0.1:7777")},
       "4",
       QStringLiteral("Failed to open Service Control Manager. systemctl exit code 4")},
      {{QStringLiteral("--uninstall-service")},
       "5",
       QStringLiteral("Failed to stop systemd service. systemctl exit code 5"),
       true},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.critical.toStdString());
    m_environment.insert(QStringLiteral("FAKE_SYSTEMCTL_EXIT"),
                         QLatin1String(testCase.systemctlExit));
    // The rows share one directory, so a unit file from an earlier row must not decide the outcome
    // of this one.
    QFile::remove(unitPath());
    if (testCase.hasUnit) {
      ASSERT_TRUE(QDir().mkpath(path("units")));
      QFile unit(unitPath());
      ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
    }
    QStringList calls;
    const Outcome outcome = runService(testCase.arguments, &calls);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    // Comparing the whole list also rejects any further Critical message.
    EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Critical")), QStringList{testCase.critical})
        << outcome.err.toStdString();
  }
}

// A datagram socket standing in for systemd's notification socket.
class NotifySocket {
 public:
  explicit NotifySocket(const QString &path) : m_path(path) {
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The zeroed address supplies the null that ends the copied path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    m_isBound = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  }
  // Closing leaves the socket's file in place; it goes with the fixture's temporary directory.
  ~NotifySocket() { ::close(m_fd); }

  bool isBound() const { return m_isBound; }
  // The next datagram within `limitMillis`, empty when none came.
  QByteArray next(int limitMillis) {
    pollfd entry{m_fd, POLLIN, 0};
    // Both a time-out (0) and an error (-1) count as no message. A limit of 0 looks just at what
    // is already queued.
    if (::poll(&entry, 1, limitMillis) != 1) {
      return QByteArray();
    }
    char buffer[256];
    // A datagram socket yields one message per call, so consecutive states can't run together. The
    // longest one expected, "EXTEND_TIMEOUT_USEC=30000000", has 28 bytes and fits easily.
    const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, 0);
    return size > 0 ? QByteArray(buffer, qsizetype(size)) : QByteArray();
  }

 private:
  QString m_path;
  int m_fd = -1;
  bool m_isBound = false;
};

TEST_F(ServiceProgramTest, AServiceRunTellsSystemdWhenItIsReadyAndWhenItStops) {
  NotifySocket notify(path("notify"));
  ASSERT_TRUE(notify.isBound());
  const QStringList storage = {QStringLiteral("--storage-dir"), path("storage")};
  // RunningServer is given no environment here, so the variable goes into the test process for the
  // child to inherit. It is removed right after the start so that later children don't get it by
  // accident.
  qputenv("NOTIFY_SOCKET", QFile::encodeName(path("notify")));
  RunningServer server(storage + QStringList{QStringLiteral("--run-as-service")});
  qunsetenv("NOTIFY_SOCKET");
  ASSERT_TRUE(server.waitUntilListening());
  EXPECT_EQ(notify.next(120000), QByteArray("READY=1"));

  // Another service run on the same storage fails its start-up and never reports ready.
  qputenv("NOTIFY_SOCKET", QFile::encodeName(path("notify")));
  const Outcome second =
      run(storage + QStringList{QStringLiteral("--run-as-service"), QStringLiteral("--listen"),
                                QStringLiteral("127.0.0.1:1")});
  qunsetenv("NOTIFY_SOCKET");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(logTexts(second.err, QStringLiteral("Critical")),
            QStringList{QStringLiteral("Database is locked by another process.")});
  // No waiting is needed: the second run has ended, so anything it sent would already be in the
  // queue. This also shows that the first server sent nothing after its READY=1.
  EXPECT_EQ(notify.next(0), QByteArray());

  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  EXPECT_EQ(notify.next(120000), QByteArray("STOPPING=1"));
  // The server has exited, so an empty queue proves that STOPPING=1 was its last message.
  EXPECT_EQ(notify.next(0), QByteArray());
}

// A conversion slowed down to outlast the progress interval keeps systemd's start time-out
// moving before the service reports ready.
TEST_F(ServiceProgramTest, ALongConversionExtendsTheStartTimeOutBeforeReady) {
  NotifySocket notify(path("notify"));
  ASSERT_TRUE(notify.isBound());
  ASSERT_TRUE(QDir().mkpath(path("storage")));
  // 70 rows of 100 ms: past one interval of 5 s.
  ASSERT_TRUE(writePreviousFormatDatabase(path("storage"), 70));
  qputenv("NOTIFY_SOCKET", QFile::encodeName(path("notify")));
  // 70 rows at 100 ms take at least 7 s, so one 5 s interval passes during the conversion and at
  // least one extension is due.
  qputenv("MORVEK_TEST_CONVERSION_ROW_DELAY_MILLIS", "100");
  RunningServer server({QStringLiteral("--storage-dir"), path("storage"),
                        QStringLiteral("--run-as-service")});
  qunsetenv("MORVEK_TEST_CONVERSION_ROW_DELAY_MILLIS");
  qunsetenv("NOTIFY_SOCKET");
  ASSERT_TRUE(server.waitUntilListening());
  QList<QByteArray> states;
  // Messages sent during the start-up have been queueing in the socket and are read in order. The
  // loop ends at READY=1, or with an empty result if nothing comes within the limit.
  for (QByteArray state = notify.next(120000); !state.isEmpty(); state = notify.next(120000)) {
    states.append(state);
    if (state == "READY=1") {
      break;
    }
  }
  // One extension and READY=1 make two. The check is fatal because last() below must not be called
  // on an empty list.
  ASSERT_GE(states.size(), 2);
  EXPECT_EQ(states.last(), QByteArray("READY=1"));
  // Stops one short of the end, as the last state is READY=1. The 30000000 microseconds are 30 s,
  // well beyond the 5 s until the next extension.
  for (qsizetype i = 0; i + 1 < states.size(); ++i) {
    EXPECT_EQ(states.at(i), QByteArray("EXTEND_TIMEOUT_USEC=30000000"));
  }
  server.signal(SIGTERM);
  EXPECT_EQ(server.waitUntilEnded().exitCode, 0);
}

}  // namespace
