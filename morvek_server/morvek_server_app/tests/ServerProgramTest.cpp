/*
 * Starts the built server as a child process and judges it from outside: by its exit code, its log
 * lines, the files in its storage directory, rows read with sqlite3, and what network peers
 * receive. Starts that should end by themselves go mostly through run(), which returns the
 * finished Outcome. Tests that need a live server use RunningServer: construct it, wait until it
 * listens, use its port or send a signal, then wait until it has ended. What a stop leaves on disk
 * is checked only after that last wait, since the server is still writing before it. The fixture
 * gives each test a temporary directory of its own, so no lock or database passes from one test to
 * another.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/stat.h>

#include "CommandLineArgs.h"
#include "ControlServerStub.h"
#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"
#include "diagnostics/ping/TcpPingRequest.h"

using namespace server_program;

namespace {

// The lock's name is the database path with ".lock" appended, so it stands beside the database
// inside the storage directory.
QString lockFilePath(const QString &storageDir) {
  return databasePath(storageDir) + QStringLiteral(".lock");
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type: a
// directory whose st_mode is 040700 gives 0700. A path that stat cannot read gives -1, which
// equals no mode, so a comparison with an expected mode fails.
int modeOf(const QString &path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    return -1;
  }
  return int(status.st_mode & 07777);
}

// GoogleTest makes a new fixture object for each test, hence a new directory. The fixture outlives
// the locals of the test body, so a RunningServer declared there is destroyed before its directory
// is removed.
class ServerProgramTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no server is started with an
  // unusable path.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // Only composes a path and creates nothing. The tests that expect a failed start to leave no
  // storage directory depend on that.
  QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

  // A hosted server; its control server is not reached yet.
  QStringList hostedServerArgs(int idleTimeoutInSec) const {
    // With '--cloud' the '--control-server' option is required, so an address has to be given;
    // this one has the HOST:PORT form that the command line check asks for.
    return {QStringLiteral("--storage-dir"),  path("storage"),
            QStringLiteral("--cloud"),        QStringLiteral("--control-server"),
            QStringLiteral("127.0.0.1:1"),    QStringLiteral("--idle-timeout-in-sec"),
            QString::number(idleTimeoutInSec)};
  }

  QTemporaryDir m_dir;
};

// Without arguments the same kind of help appears as with '--help', but the exit code is 1 instead
// of 0.
TEST_F(ServerProgramTest, NoArgumentsPrintsTheHelpAndExitsWith1) {
  const Outcome outcome = run({});
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 1);
  // MORVEK_SERVER_APP_PATH is a string literal joined to its neighbours at compile time, so the
  // examples must show the path of the very program that was run. The leading line break before
  // the hosted mode heading demands that it starts a line.
  for (const char *part :
       {"Usage: ", "The Morvek Server is the server-side part of Morvek Corporate Messenger",
        "Example (create a new user with administrator rights):\r\n  MORVEK_PASSWORD=lindor "
        MORVEK_SERVER_APP_PATH " --listen 127.0.0.1:7777 --create-admin --username admin",
        "Example (install the server as a systemd service, as root):\r\n  " MORVEK_SERVER_APP_PATH
        " --listen 127.0.0.1:7777 --storage-dir /var/lib/morvek --install-service",
        "--listen <HOST:PORT>", "--log-dir <LOGS_DIR>", "\nHosted (cloud) mode:\n"}) {
    EXPECT_TRUE(outcome.out.contains(QLatin1String(part))) << part << "\n"
                                                           << outcome.out.toStdString();
  }
}

// Every option the parser takes, the cloud mode's too; the password variable; nothing of
// another system; no secret in an example; no log line.
TEST_F(ServerProgramTest, TheHelpNamesEveryOptionAndThePasswordVariable) {
  const Outcome outcome = run({QStringLiteral("--help")});
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0);
  const QStringList names = CommandLineArgs::optionNames();
  // The loop below checks only the names it is given. This makes sure that the list includes a
  // cloud option, since a shorter list would let the loop pass without looking for it.
  EXPECT_TRUE(names.contains(QStringLiteral("control-server")));
  // An entry is two spaces at the start of a line, perhaps other names such as "-x, ", then the
  // full option, ended by a space or the line end. For "listen", the line "  --listen <HOST:PORT>"
  // matches, while "--listen" inside an example does not, nor would a longer option that merely
  // begins with it. The multiline option makes ^ and $ apply to every line.
  for (const QString &name : names) {
    // An entry of an option list, not a word of a description or an example.
    const QRegularExpression entry(QStringLiteral("^  (?:-\\S+, )*--") +
                                       QRegularExpression::escape(name) + QStringLiteral("(?: |$)"),
                                   QRegularExpression::MultilineOption);
    EXPECT_TRUE(entry.match(outcome.out).hasMatch()) << name.toStdString();
  }
  for (const char *part : {"MORVEK_PASSWORD", "MORVEK_SSL_PRIVATE_KEY_PASSWORD", "systemd"}) {
    EXPECT_TRUE(outcome.out.contains(QLatin1String(part))) << part;
  }
  for (const char *absent : {"Windows", "C:/", "--password lindor",
                             "should contain a mix", "Logs write"}) {
    EXPECT_FALSE(outcome.out.contains(QLatin1String(absent))) << absent;
  }
  // Requested help belongs on the standard output alone; a log line on the error output would fail
  // here.
  EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
}

TEST_F(ServerProgramTest, TheCloudModeHelpListsItsOptions) {
  // Both options are needed: without '--cloud' the parser does not know '--control-server', as the
  // parser error test shows.
  const Outcome outcome = run({QStringLiteral("--cloud"), QStringLiteral("--help")});
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0);
  for (const char *part : {"--control-server <HOST:PORT>",
                           "--control-server-certificate <CERT_FILE>",
                           "--idle-timeout-in-sec <IDLE_TIMEOUT>"}) {
    EXPECT_TRUE(outcome.out.contains(QLatin1String(part))) << part;
  }
}

// Each rule of the command line, in the order they are checked: one Critical line with its
// text, exit code 1, and nothing created.
TEST_F(ServerProgramTest, EveryValidationRuleHasItsMessageAndExitCode1) {
  // Shared by all rules and never created by the test itself, so its existence after a run can
  // only be the program's doing.
  const QString storage = path("storage");
  const QStringList listen = {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"),
                              QStringLiteral("--storage-dir"), storage};
  // A complete, valid set of user options, so that a rule which adds it meets the conflict between
  // options and not a missing name or password.
  const QStringList createAdmin = {QStringLiteral("--create-admin"), QStringLiteral("--username"),
                                   QStringLiteral("admin"), QStringLiteral("--password"),
                                   QStringLiteral("lindor")};
  // Splits at spaces, so it suits only fixed words. The storage path is added as a list element of
  // its own, because a temporary path may contain spaces.
  const auto words = [](const char *text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
  };
  struct Rule {
    QStringList arguments;
    QString message;
  };
  // The checks stop at the first broken rule, so an entry must satisfy the rules checked before
  // its own. "--storage-dir=" passes an empty value, which differs from leaving the option out. Of
  // the numbers, 1.5 is not whole, and 2147483648 is one above the largest signed 32-bit value,
  // 2147483647.
  const std::vector<Rule> rules = {
      {listen + words("--install-service --start-service"),
       QStringLiteral("Only one of service management options can be used at a time.")},
      {listen + words("--uninstall-service --run-as-service"),
       QStringLiteral("The 'run-as-service' option cannot be combined with service management "
                      "options.")},
      {listen + words("--install-service") + createAdmin,
       QStringLiteral("Service management options cannot be combined with user management "
                      "options.")},
      {QStringList{QStringLiteral("--storage-dir"), storage},
       QStringLiteral("The '--listen' option is required.")},
      {words("--listen 127.0.0.1 --storage-dir") + QStringList{storage},
       QStringLiteral("Invalid '--listen' option. HOST:PORT format is expected.")},
      {QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"),
                   QStringLiteral("--storage-dir=")},
       QStringLiteral("The '--storage-dir' option is required.")},
      {listen + words("--ssl-certificate cert.pem"),
       QStringLiteral("The '--ssl-private-key' option is required to enable SSL encryption.")},
      {listen + createAdmin + words("--change-password"),
       QStringLiteral("The options '--create-admin' and '--change-password' can't be used "
                      "simultaneously.")},
      {listen + words("--create-admin --password lindor"),
       QStringLiteral("The '--username' option is required to create new user with admin "
                      "rights.")},
      {listen + words("--create-admin --username admin"),
       QStringLiteral("The '--password' option is required to create new user with admin "
                      "rights. The MORVEK_PASSWORD environment variable can give it instead.")},
      {listen + words("--change-password --password lindor"),
       QStringLiteral("The '--username' option is required to change user password.")},
      {listen + words("--change-password --username admin"),
       QStringLiteral("The '--password' option is required to update user password. The "
                      "MORVEK_PASSWORD environment variable can give it instead.")},
      {listen + words("--cloud"), QStringLiteral("The '--control-server' option is required.")},
      {listen + words("--cloud --control-server 10.0.0.1"),
       QStringLiteral("Invalid '--control-server' option. HOST:PORT format is expected.")},
      {listen + words("--cloud --control-server 10.0.0.1:9 --idle-timeout-in-sec 1.5"),
       QStringLiteral("The '--idle-timeout-in-sec' option is invalid.")},
      {listen + words("--web-api-session-timeout thirty"),
       QStringLiteral("The '--web-api-session-timeout' option is invalid.")},
      {listen + words("--mobile-session-timeout 2147483648"),
       QStringLiteral("The '--mobile-session-timeout' option is invalid.")},
  };
  for (const Rule &rule : rules) {
    SCOPED_TRACE(rule.message.toStdString());
    // A service run reaches the checks only when systemd started it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The socket path is a sibling of the storage directory, not inside it, so the check that the
    // storage directory does not exist stays meaningful.
    environment.insert(QStringLiteral("NOTIFY_SOCKET"), storage + QStringLiteral(".notify"));
    // Only the service case gets the altered environment. That overload also wants a working
    // directory, so the current one is passed on unchanged.
    const Outcome outcome = rule.arguments.contains(QStringLiteral("--run-as-service"))
                                ? run(rule.arguments, environment, QDir::currentPath())
                                : run(rule.arguments);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    // Compares the whole list, so a second Critical line fails as much as a wrong text does.
    EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Critical")), QStringList{rule.message})
        << outcome.err.toStdString();
    // Checked after each run because the path is shared: a directory left by one rule would make
    // the later ones fail too.
    EXPECT_FALSE(QFileInfo::exists(storage));
  }
}

TEST_F(ServerProgramTest, ParserErrorsAndAServiceRunOutsideSystemdEndWith1AndCreateNothing) {
  const QString storage = path("storage");
  // One of the two texts is filled in per case. A text in critical is compared with the Critical
  // log lines, while errorText is only searched for in the error output.
  struct Case {
    QStringList arguments;
    QString critical;  // empty: the parser's own message
    QString errorText;
  };
  const std::vector<Case> cases = {
      {{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"),
        QStringLiteral("--control-server"), QStringLiteral("10.0.0.1:9")},
       QString(),
       QStringLiteral("Unknown option 'control-server'.")},
      {{QStringLiteral("--listen")}, QString(), QStringLiteral("Missing value after '--listen'.")},
      {{QStringLiteral("--run-as-service"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777")},
       // Not started by systemd.
       QStringLiteral("Failed to start systemd service dispatcher. The NOTIFY_SOCKET environment "
                      "variable is not set: the program was not started by systemd."),
       QString()},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.arguments.join(u' ').toStdString());
    // The storage option comes first so that a lone '--listen' stays the last word. With anything
    // after it, the parser would take that word as the value, and no value would be missing.
    const Outcome outcome =
        run(QStringList{QStringLiteral("--storage-dir"), storage} + testCase.arguments);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    // Parser messages are looked for as plain text within the error output, not as the text of a
    // Critical log line.
    if (testCase.critical.isEmpty()) {
      EXPECT_TRUE(outcome.err.contains(testCase.errorText)) << outcome.err.toStdString();
    } else {
      EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Critical")), QStringList{testCase.critical})
          << outcome.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(storage));
  }
}

// One server per storage directory; a lock whose process is gone does not block the next start;
// a stop by SIGTERM writes everything and releases the lock last.
TEST_F(ServerProgramTest, TheLockFileGuardsTheStorageDirectory) {
  const QString storage = path("storage");
  const QStringList storageArgs = {QStringLiteral("--storage-dir"), storage};
  {
    // The inner block ends the first server's life before the next one starts on the same
    // directory.
    RunningServer first(storageArgs);
    ASSERT_TRUE(first.waitUntilListening());
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(storage)));

    // run() adds no address, so one is given here. Port 0 lets the system choose, which leaves the
    // storage directory as the only thing the two servers can collide over.
    const Outcome second =
        run(storageArgs + QStringList{QStringLiteral("--listen"),
                                      QStringLiteral("127.0.0.1:0")});
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(logTexts(second.err, QStringLiteral("Critical")),
              QStringList{QStringLiteral("Database is locked by another process.")});
    // The refused server must not remove a lock that belongs to the running one.
    EXPECT_TRUE(QFileInfo::exists(lockFilePath(storage)));

    // SIGKILL cannot be caught, so the server has no chance to remove its lock file. The wait
    // makes sure the process is really gone before the next start.
    first.signal(SIGKILL);
    first.waitUntilEnded();
    // Precondition of the second half: without a leftover lock file the next start would prove
    // nothing about stale locks.
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(storage)));
  }

  // Reaching the ready line shows that the stale lock was taken over. The password is a
  // distinctive text, so it can be searched for in the whole output afterwards.
  RunningServer next(storageArgs + QStringList{QStringLiteral("--create-admin"),
                                               QStringLiteral("--username"),
                                               QStringLiteral("admin"), QStringLiteral("--password"),
                                               QStringLiteral("first-secret")});
  ASSERT_TRUE(next.waitUntilListening());
  next.signal(SIGTERM);
  const Outcome stopped = next.waitUntilEnded();
  ASSERT_TRUE(stopped.ended);
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  EXPECT_TRUE(logTexts(stopped.out, QStringLiteral("Debug")).contains(QStringLiteral("Quitting...")));
  // An orderly stop removes the lock file, unlike the kill above.
  EXPECT_FALSE(QFileInfo::exists(lockFilePath(storage)));
  EXPECT_FALSE((stopped.out + stopped.err).contains(QLatin1String("first-secret")));

  // The account and the cache snapshot, written while the server was destroyed, are on disk.
  // The killed server may have stored its first-start accounts by then, or not.
  EXPECT_EQ(sqlite(databasePath(storage),
                   QStringLiteral("SELECT USER_NAME, IS_ADMIN FROM USER "
                                  "WHERE USER_NAME = 'admin'")),
            QStringLiteral("admin|1"));
  EXPECT_EQ(sqlite(databasePath(storage),
                   QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2")),
            QStringLiteral("1"));
  // Here the server made the directory itself; the test with an existing directory covers the
  // tightening of a wider mode.
  EXPECT_EQ(modeOf(storage), 0700);
}

// A storage directory the server may not write to is no lock held by another server. A
// read-only bind mount holds even for root; it is made in a mount namespace of the server's own.
TEST_F(ServerProgramTest, AReadOnlyStorageDirectoryIsNotMistakenForAHeldLock) {
  const QString storage = path("storage");
  ASSERT_TRUE(QDir().mkpath(storage));
  // Run by "sh -c", with the storage directory as $1. Binding the directory onto itself turns it
  // into a mount point, which can then be remounted read-only without touching the rest of the
  // file system. The shift drops the directory, so "$@" is the command to run, and exec puts that
  // command in the shell's place, so its exit code is the one seen.
  const QString readOnly = QStringLiteral(
      "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" \"$1\" && shift && "
      "exec \"$@\"");
  // Private propagation keeps the mount from showing outside the new namespace. The words after
  // the script become its $0 ("sh") and $1 (the storage directory); whatever is appended to this
  // list is the command the script executes.
  const QStringList inReadOnlyStorage = {QStringLiteral("unshare"), QStringLiteral("--mount"),
                                         QStringLiteral("--propagation"), QStringLiteral("private"),
                                         QStringLiteral("sh"), QStringLiteral("-c"), readOnly,
                                         QStringLiteral("sh"), storage};
  QProcess probe;
  // Tries the same prefix with a command that succeeds only when writing fails: the inner shell
  // gets the storage directory as $0 and negates the result of touch. Exit code 0 therefore means
  // both that the mount worked and that it really is read-only for this user.
  probe.start(inReadOnlyStorage.first(),
              inReadOnlyStorage.mid(1) + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                                     QStringLiteral("! touch \"$0/probe\""),
                                                     storage});
  // A time-out, a crash or a non-zero exit all mean that the setup is not available, for instance
  // without the right to mount, so the test is skipped and not failed.
  if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
      probe.exitCode() != 0) {
    GTEST_SKIP() << "no read-only bind mount here: " << probe.readAllStandardError().toStdString();
  }

  // The program path ends the wrapper's words, so the script's "$@" is the server followed by its
  // own arguments.
  RunningServer server({QStringLiteral("--storage-dir"), storage},
                       inReadOnlyStorage + QStringList{QStringLiteral(MORVEK_SERVER_APP_PATH)});
  // Waits for the end directly, since this server must give up before it ever logs a ready line.
  const Outcome outcome = server.waitUntilEnded();
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Critical")),
            QStringList{"Cannot create the database lock file: the storage directory is read-only "
                        "or not writable: " +
                        storage})
      << outcome.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(lockFilePath(storage)));
}

// No signal is sent, so the end after two idle seconds is the server's own decision, and it counts
// as a success with exit code 0.
TEST_F(ServerProgramTest, AHostedServerQuitsWhenNoClientCameForTheIdleTimeOut) {
  RunningServer server(hostedServerArgs(2));
  ASSERT_TRUE(server.waitUntilListening());
  const Outcome ended = server.waitUntilEnded();
  ASSERT_TRUE(ended.ended);
  EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
  EXPECT_TRUE(logTexts(ended.out + ended.err, QStringLiteral("Info"))
                  .contains(QStringLiteral("Quit by idle timeout")));
}

TEST_F(ServerProgramTest, AConnectionCancelsTheIdleCountdownUntilItCloses) {
  {
    // A database that has its account already: the first-start data, whose password hashing
    // keeps the main thread for seconds under the sanitizers, would eat into the countdown.
    RunningServer seeding({QStringLiteral("--storage-dir"), path("storage"),
                           QStringLiteral("--create-admin"), QStringLiteral("--username"),
                           QStringLiteral("admin"), QStringLiteral("--password"),
                           QStringLiteral("seeding")});
    ASSERT_TRUE(seeding.waitUntilListening());
    // A stop by SIGTERM, not a kill, so that the account is written and the lock file is gone
    // before the hosted server opens the same directory.
    seeding.signal(SIGTERM);
    ASSERT_EQ(seeding.waitUntilEnded().exitCode, 0);
  }
  // Long enough for the client to arrive on a loaded machine.
  RunningServer server(hostedServerArgs(5));
  ASSERT_TRUE(server.waitUntilListening());
  {
    // The block limits the client's life: it must be gone before the wait below, because an open
    // connection holds off the idle quit.
    test_support::NativeTestClient client;
    ASSERT_TRUE(client.connectToServer(server.port()));
    client.send(client_server_protocol::TcpPingRequest(1, 0, 0));
    // Answered: the connection is in the server's pool.
    ASSERT_TRUE(client.waitForPayloads(1));
  }
  const Outcome ended = server.waitUntilEnded();
  ASSERT_TRUE(ended.ended);
  EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
  const QString output = ended.out + ended.err;
  // indexOf gives -1 for a missing text, so the first expectation demands the cancellation. With
  // that position at 0 or more, the second fails both when the quit text is missing (-1) and when
  // it first stands before the cancellation.
  const qsizetype canceled =
      output.indexOf(QLatin1String("Idle timeout canceled by incoming connection."));
  EXPECT_GE(canceled, 0);
  EXPECT_GT(output.indexOf(QLatin1String("Quit by idle timeout")), canceled);
}

// The conversion of a previous database runs under the lock file and writes its result under
// another name: a second server leaves it alone, and a conversion killed half-way leaves no
// current database, so the next start converts again.
TEST_F(ServerProgramTest, AnInterruptedConversionLeavesNoCurrentDatabase) {
  const QString storage = path("storage");
  ASSERT_TRUE(QDir().mkpath(storage));
  // The table must be large enough for the signal to arrive while it is still being converted. The
  // same number is expected again after the second conversion.
  ASSERT_TRUE(writePreviousFormatDatabase(storage, 100000));
  const QStringList storageArgs = {QStringLiteral("--storage-dir"), storage};
  {
    RunningServer converting(storageArgs);
    // Waits for the progress line, not the ready line, because the conversion has to be caught
    // before the server listens.
    ASSERT_TRUE(converting.waitForOutput(QStringLiteral("Converting TEXT_MESSAGE table...")));
    // Held mid-table while the second server tries its luck.
    converting.signal(SIGSTOP);
    // A stopped process still exists, so its lock counts as held although it makes no progress;
    // the second server must not treat it as stale.
    const Outcome second =
        run(storageArgs + QStringList{QStringLiteral("--listen"),
                                      QStringLiteral("127.0.0.1:0")});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(logTexts(second.err, QStringLiteral("Critical")),
              QStringList{QStringLiteral("Database is locked by another process.")});
    // SIGKILL also ends a stopped process, with no SIGCONT needed first.
    converting.signal(SIGKILL);
    converting.waitUntilEnded();
  }
  // The current database name must not appear before a conversion is complete, or the next start
  // would take a partial result for a finished database.
  EXPECT_FALSE(QFileInfo::exists(databasePath(storage)));

  RunningServer again(storageArgs);
  ASSERT_TRUE(again.waitUntilListening());
  again.signal(SIGTERM);
  EXPECT_EQ(again.waitUntilEnded().exitCode, 0);
  // The exact count shows that the second conversion lost no message and took over none twice from
  // the interrupted one.
  EXPECT_EQ(sqlite(databasePath(storage), QStringLiteral("SELECT COUNT(*) FROM TEXT_MESSAGE")),
            QStringLiteral("100000"));
  // The intermediate file, left behind or made anew, must be gone once the conversion has
  // succeeded.
  EXPECT_FALSE(QFileInfo::exists(databasePath(storage) + QStringLiteral(".converting")));
}

// An exception that escapes start-up is logged and ends the process with 1; what was built is
// torn down, the lock file included.
// The hosted server reaches its control server, trusting the certificate file it was given, and
// reports where its own listener is.
TEST_F(ServerProgramTest, AHostedServerReportsItsListenerToItsControlServer) {
  using namespace morvek_server_control_protocol;
  // Created first, because its port goes into the server's arguments. Its identity must be the one
  // whose certificate is written to the file below.
  control_test::ControlServerStub stub(control_test::StubIdentity::A);
  // Names the file without creating it, so the first run meets a certificate it cannot read and
  // the second, with the same arguments, one it can.
  const QString certificateFile = path("control.pem");
  const QStringList hosted = {QStringLiteral("--storage-dir"), path("storage"),
                              QStringLiteral("--cloud"), QStringLiteral("--control-server"),
                              QStringLiteral("127.0.0.1:%1").arg(stub.port()),
                              QStringLiteral("--control-server-certificate"), certificateFile};

  const Outcome unreadable = run(QStringList{QStringLiteral("--listen"),
                                             QStringLiteral("127.0.0.1:0")} +
                                 hosted);
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_EQ(logTexts(unreadable.err, QStringLiteral("Critical")),
            QStringList{QStringLiteral("Cannot read the control server certificate: \"") +
                        certificateFile + u'"'});

  QFile file(certificateFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(control_test::certificatePem(control_test::StubIdentity::A));
  // Closing flushes the PEM text to disk; the server started next must find the whole certificate.
  file.close();
  RunningServer server(hosted);
  ASSERT_TRUE(server.waitUntilListening());
  // A ping request at the stub proves that the server has connected, so there is a connection to
  // send the next request over. The limit is given explicitly here, while the later wait uses the
  // default.
  ASSERT_TRUE(control_test::waitUntil(
      [&] { return stub.receivedCount(NetworkMessageType::PingRequest) >= 1; }, 120000));
  stub.send(ServerInitialInfoRequest(5));
  ASSERT_TRUE(control_test::waitUntil(
      [&] { return stub.receivedCount(NetworkMessageType::ServerInitialInfoResponse) == 1; }));
  // The stub keeps messages of several types behind a common base, and the cast picks out the
  // response. The wait above saw exactly one, so the expectations inside do run.
  for (const auto &message : stub.received()) {
    if (const auto *info = dynamic_cast<const ServerInitialInfoResponse *>(message.get())) {
      EXPECT_EQ(info->requestId(), 5);
      EXPECT_EQ(info->processId(), server.pid());
      EXPECT_EQ(info->host(), QStringLiteral("127.0.0.1"));
      // The reported port must be the one the system picked, as read from the ready line, and not
      // the 0 that was asked for.
      EXPECT_EQ(info->port(), server.port());
    }
  }
  server.signal(SIGTERM);
  EXPECT_EQ(server.waitUntilEnded().exitCode, 0);
}

TEST_F(ServerProgramTest, ADatabaseThatCannotBeOpenedEndsWith1) {
  const QString storage = path("storage");
  // Creates a directory under the database file's own name, with the storage directory as its
  // parent. SQLite cannot open a directory as a database, so the start fails even for root.
  ASSERT_TRUE(QDir().mkpath(databasePath(storage)));

  const Outcome outcome = run({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"),
                               QStringLiteral("--storage-dir"), storage});
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 1);
  // Logged after the application object, and with it the log format, has gone.
  EXPECT_TRUE(outcome.err.contains(QLatin1String("std::exception:  unable to open database file")))
      << outcome.err.toStdString();
  // A start that ends in an exception must leave no lock file in the storage directory.
  EXPECT_FALSE(QFileInfo::exists(lockFilePath(storage)));
}

TEST_F(ServerProgramTest, ChangePasswordKeepsIdAndCreationTime) {
  const QString storage = path("storage");
  // The column order fixes the indexes used at the end: 0 is the id, 1 the creation time, 2 the
  // password hash, 3 the time of the last change.
  const QString query = QStringLiteral(
      "SELECT USER_ID, CREATED_UTC_MILLIS, PASSWORD_HASH, LAST_MODIFIED_UTC_MILLIS FROM USER "
      "WHERE USER_NAME = 'admin'");
  // One full life of a server, from start to orderly stop, so the database can be read afterwards.
  // It uses EXPECT because the ASSERT macros return without a value, which a lambda that returns
  // an Outcome cannot do.
  const auto runOnce = [&](const char *command, const char *password) {
    RunningServer server({QStringLiteral("--storage-dir"), storage, QLatin1String(command),
                          QStringLiteral("--username"), QStringLiteral("admin"),
                          QStringLiteral("--password"), QLatin1String(password)});
    EXPECT_TRUE(server.waitUntilListening());
    server.signal(SIGTERM);
    const Outcome outcome = server.waitUntilEnded();
    EXPECT_EQ(outcome.exitCode, 0);
    return outcome;
  };
  const Outcome created = runOnce("--create-admin", "first-secret");
  const QStringList before = sqlite(databasePath(storage), query).split(u'|');
  const Outcome changed = runOnce("--change-password", "second-secret");
  const QStringList after = sqlite(databasePath(storage), query).split(u'|');

  // The inner quotation marks are part of the logged text and have to match too.
  EXPECT_TRUE(logTexts(changed.out, QStringLiteral("Info"))
                  .contains(QStringLiteral("\"Successfully updated password of user: admin\"")));
  // The first start makes the certificate and says so; neither start's own work, done before
  // the event loop turns, is a freeze of it.
  EXPECT_TRUE(logTexts(created.out, QStringLiteral("Info"))
                  .contains(QStringLiteral("Making the server's TLS certificate (RSA-4096); this "
                                           "takes a few seconds on a first start")));
  EXPECT_FALSE(logTexts(changed.out, QStringLiteral("Info"))
                   .contains(QStringLiteral("Making the server's TLS certificate (RSA-4096); "
                                            "this takes a few seconds on a first start")));
  // Both starts are searched on both outputs for warnings that contain "Freeze for".
  for (const Outcome *outcome : {&created, &changed}) {
    EXPECT_TRUE(logTexts(outcome->out + outcome->err, QStringLiteral("Warning"))
                    .filter(QStringLiteral("Freeze for"))
                    .isEmpty())
        << outcome->err.toStdString();
  }
  // Guards the indexing below: when the query finds no row, the split of an empty answer has one
  // element, not four.
  ASSERT_EQ(before.size(), 4);
  ASSERT_EQ(after.size(), 4);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  // A new hash and a strictly later change time show that the row was really updated, while the id
  // and the creation time above show that it was not replaced by a new user.
  EXPECT_NE(after[2], before[2]);
  EXPECT_GT(after[3].toLongLong(), before[3].toLongLong());
}

TEST_F(ServerProgramTest, AnExistingStorageDirectoryIsRestrictedToItsOwner) {
  const QString storage = path("storage");
  ASSERT_TRUE(QDir().mkpath(storage));
  // Sets the mode explicitly, since the one mkpath leaves depends on the umask, and the test needs
  // a directory that is open to others beforehand.
  ASSERT_EQ(::chmod(QFile::encodeName(storage).constData(), 0755), 0);

  RunningServer server({QStringLiteral("--storage-dir"), storage});
  ASSERT_TRUE(server.waitUntilListening());
  // Read while the server is running: the mode must already be tight once it accepts clients, not
  // only after it stops.
  EXPECT_EQ(modeOf(storage), 0700);
  server.signal(SIGTERM);
  EXPECT_EQ(server.waitUntilEnded().exitCode, 0);
}

// What the README's first command starts; a later '--listen' wins over its default.
TEST_F(ServerProgramTest, TheRunScriptStartsAServerThatTlsClientsReach) {
  // Set in the test's own environment, which the script inherits when it is started. It is removed
  // right after the start, so that later tests in this process do not see it.
  qputenv("MORVEK_SERVER_PROGRAM", MORVEK_SERVER_APP_PATH);
  RunningServer server({QStringLiteral("--storage-dir"), path("storage")},
                       {QStringLiteral("bash"),
                        QStringLiteral(MORVEK_SOURCE_DIR "/scripts/run-server.sh")});
  qunsetenv("MORVEK_SERVER_PROGRAM");
  ASSERT_TRUE(server.waitUntilListening());

  QProcess client;
  client.start(QStringLiteral("openssl"),
               {QStringLiteral("s_client"), QStringLiteral("-connect"),
                QStringLiteral("127.0.0.1:%1").arg(server.port())});
  // s_client would go on waiting for input after the handshake. The end of its input makes it
  // finish, so this has to come before the wait.
  client.closeWriteChannel();
  ASSERT_TRUE(client.waitForFinished(60000));
  // Exit code 0 means that the connection was made; the PEM header in the output shows that the
  // server presented a certificate.
  EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
  EXPECT_TRUE(client.readAllStandardOutput().contains("-----BEGIN CERTIFICATE-----"));

  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0);
  // The address comes from the server, once it listens.
  EXPECT_FALSE(stopped.out.contains(QLatin1String("run-server"))) << stopped.out.toStdString();
  // Parses the finished output once more: the ready line must give the same port that the client
  // has just used.
  EXPECT_EQ(listeningPort(stopped.out), server.port());
}

}  // namespace
