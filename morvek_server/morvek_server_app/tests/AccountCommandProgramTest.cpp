/*
 * Runs the server program with account and log options and checks its exit code, its log lines,
 * the database it leaves and who can log in. Commands that must be refused go through runOn, which
 * waits for the program's end. Servers that should serve are started as RunningServer, waited for
 * until they listen, and stopped with SIGTERM before their output is judged. Each test keeps its
 * storage and logs under a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include "NativeTestClient.h"
#include "handshake_login_logout/LoginResponseStatus.h"
#include "ServerProgram.h"

using namespace server_program;

namespace {

// Part of several expected lines, which are compared as whole texts, so a change of wording in the
// program has to be made here too.
const QString kPasswordRule = QStringLiteral(
    "Password must be between 1 and 128 characters long and use only Latin letters, numbers, and "
    "special characters (printable ASCII without blanks).");

// Hidden and System are asked for so that a dot file, a socket or a broken link left behind also
// makes the list non-empty.
QStringList entriesOf(const QString &directory) {
  return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot);
}

bool logsIn(quint16 port, const QString &userName, const QString &password) {
  test_support::NativeTestClient client;
  // The handshake has to come before the login. A failed connection or a missing answer counts as
  // a failed login, so the tests get false instead of a null dereference.
  if (!client.connectToServer(port) || client.handshake() == nullptr) {
    return false;
  }
  const auto response = client.logIn(userName, password);
  return response != nullptr &&
         response->status() == LoginResponseStatus::Success;
}

// Stops a server that listens, and hands back its output.
Outcome stop(RunningServer &server) {
  // SIGTERM asks for an orderly quit, which is why the callers expect exit code 0.
  server.signal(SIGTERM);
  return server.waitUntilEnded();
}

class AccountCommandProgramTest : public testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test works with paths under
  // an invalid directory.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

  // The program on `storage` with the account options and, when `passwordVariable` is not
  // null, MORVEK_PASSWORD set to it.
  static Outcome runOn(const QString &storage, const QStringList &account,
                       const QString &passwordVariable = QString()) {
    // A MORVEK_PASSWORD inherited from the surrounding environment is removed first, so that the
    // case alone decides whether it is set. Null and empty differ: QString() leaves the variable
    // unset, while an empty literal sets it to an empty value, which has an error line of its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("MORVEK_PASSWORD"));
    if (!passwordVariable.isNull()) {
      environment.insert(QStringLiteral("MORVEK_PASSWORD"), passwordVariable);
    }
    // With port 0 the system picks a free port, so a run cannot collide with another server on the
    // machine.
    return run(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                           QStringLiteral("--storage-dir"), storage} +
                   account,
               environment, QDir::currentPath());
  }

  // Deleted with its contents together with the fixture, so no storage passes from one test to the
  // next.
  QTemporaryDir m_dir;
};

// Each command that can never succeed ends the start with its one line before anything is
// built: an empty storage directory stays empty, an existing database keeps what it holds.
// Then a good command works on the same empty directory, and its administrator logs in.
TEST_F(AccountCommandProgramTest, ACommandThatCannotSucceedStopsTheStartAndChangesNothing) {
  const QString existing = path("existing");
  {
    // The seeding server has ended before the dump below is taken, so the dump is a settled state
    // to compare with.
    RunningServer seeding({QStringLiteral("--storage-dir"), existing,
                           QStringLiteral("--create-admin"), QStringLiteral("--username"),
                           QStringLiteral("admin"), QStringLiteral("--password"),
                           QStringLiteral("first-secret")});
    ASSERT_TRUE(seeding.waitUntilListening());
    ASSERT_EQ(stop(seeding).exitCode, 0);
  }
  const QString database = databasePath(existing);
  const QString before = sqlite(database, QStringLiteral(".dump"));
  // Guards the later comparison, which two dumps without any user would pass as well.
  ASSERT_TRUE(before.contains(QLatin1String("INSERT INTO USER")));
  const QString empty = path("empty");
  ASSERT_TRUE(QDir().mkpath(empty));

  // Splits at blanks, so an argument that holds a blank itself, such as "with blank", has to be
  // appended as a list item of its own.
  const auto words = [](const char *text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
  };
  // One character above the limit of 128, the shortest password that is refused for its length.
  const QString longPassword(129, u'x');
  struct Case {
    QStringList account;
    QString passwordVariable;  // null: not set
    QString line;
  };
  // A bad password is expected to be reported before the user name is looked up:
  // "--change-password" for admin gives the password line on the empty storage too, where there is
  // no admin, and "--create-admin" gives it on the existing one, where the name is taken. The last
  // case has a good password, so only the unknown user can stop it.
  const std::vector<Case> cases = {
      {words("--create-admin --username admin --password") + QStringList{QStringLiteral("with blank")}, QString(),
       "Failed to create user with admin rights. Use Latin letters, numbers, and special "
       "characters. " + kPasswordRule + " Nothing was changed; start again with such a password."},
      {words("--create-admin --username admin --password") + QStringList{longPassword}, QString(),
       "Failed to create user with admin rights. Must be max 128 characters long. " +
           kPasswordRule + " Nothing was changed; start again with such a password."},
      {words("--create-admin --username admin"), QStringLiteral(""),
       QStringLiteral("The MORVEK_PASSWORD environment variable is empty, so '--create-admin' "
                      "has no password. Nothing was changed; set MORVEK_PASSWORD to the "
                      "password, or give '--password'.")},
      {words("--change-password --username admin"), QStringLiteral("with blank"),
       "Failed to update user password. Use Latin letters, numbers, and special characters. " +
           kPasswordRule + " Nothing was changed; start again with such a password."},
      {words("--change-password --username admin"), QStringLiteral(""),
       QStringLiteral("The MORVEK_PASSWORD environment variable is empty, so '--change-password' "
                      "has no password. Nothing was changed; set MORVEK_PASSWORD to the "
                      "password, or give '--password'.")},
      {words("--change-password --username nobody --password fine-secret"), QString(),
       QStringLiteral("User with username: nobody not found. Nothing was changed; "
                      "'--change-password' sets the password of an existing user, "
                      "'--create-admin' makes a new administrator.")},
  };
  for (const Case &testCase : cases) {
    for (const QString &storage : {empty, existing}) {
      SCOPED_TRACE((testCase.account.join(u' ') + u' ' + storage).toStdString());
      const Outcome outcome = runOn(storage, testCase.account, testCase.passwordVariable);
      // An accepted command would leave the server running, so the end itself is part of what is
      // checked.
      ASSERT_TRUE(outcome.ended);
      EXPECT_EQ(outcome.exitCode, 1);
      // One line in all on the error stream, and the next check requires it to be the expected
      // Critical one; together they rule out any further warning or error there.
      EXPECT_EQ(outcome.err.split(u'\n', Qt::SkipEmptyParts).size(), 1) << outcome.err.toStdString();
      EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Critical")), QStringList{testCase.line})
          << outcome.err.toStdString();
      // The start has to stop before a listener exists, so neither its name nor a port may show
      // up; 0 stands for no port found.
      EXPECT_FALSE(outcome.out.contains(QLatin1String("TcpListener")));
      EXPECT_EQ(listeningPort(outcome.out), 0);
      EXPECT_FALSE((outcome.out + outcome.err).contains(QLatin1String("first-secret")));
    }
    // The whole directory and the whole dump are compared, so a leftover file or a changed row in
    // any table is noticed.
    EXPECT_EQ(entriesOf(empty), QStringList());
    EXPECT_EQ(sqlite(database, QStringLiteral(".dump")), before);
  }

  RunningServer good({QStringLiteral("--storage-dir"), empty, QStringLiteral("--create-admin"),
                      QStringLiteral("--username"), QStringLiteral("admin"),
                      QStringLiteral("--password"), QStringLiteral("good-secret")});
  ASSERT_TRUE(good.waitUntilListening());
  EXPECT_TRUE(logsIn(good.port(), QStringLiteral("admin"), QStringLiteral("good-secret")));
  const Outcome served = stop(good);
  EXPECT_EQ(served.exitCode, 0);
  // The administrator asked for, and no first-start data beside it.
  EXPECT_EQ(sqlite(databasePath(empty), QStringLiteral("SELECT USER_NAME FROM USER")),
            QStringLiteral("admin"));
}

// A create-admin command left in a unit or in the control program's options must not stop
// every later start: a taken name is a warning that points to the other command.
TEST_F(AccountCommandProgramTest, ATakenAdministratorNameIsAWarningAndTheServerServes) {
  const QString storage = path("storage");
  // Ends with the option that takes a value, so that each start below appends its own password.
  const QStringList createAdmin = {QStringLiteral("--storage-dir"), storage,
                                   QStringLiteral("--create-admin"), QStringLiteral("--username"),
                                   QStringLiteral("admin"), QStringLiteral("--password")};
  {
    RunningServer first(createAdmin + QStringList{QStringLiteral("first-secret")});
    ASSERT_TRUE(first.waitUntilListening());
    ASSERT_EQ(stop(first).exitCode, 0);
  }
  // This start must get past the refused command and listen, unlike the cases of the test above,
  // which end with exit code 1.
  RunningServer again(createAdmin + QStringList{QStringLiteral("second-secret")});
  ASSERT_TRUE(again.waitUntilListening());
  // The first password still opens the account, so the repeated command did not overwrite it.
  EXPECT_TRUE(logsIn(again.port(), QStringLiteral("admin"), QStringLiteral("first-secret")));
  const Outcome outcome = stop(again);
  EXPECT_EQ(outcome.exitCode, 0);
  // The logger writes the inner quotes of the quoted text as they are.
  EXPECT_EQ(logTexts(outcome.err, QStringLiteral("Warning")).filter(QStringLiteral("admin rights")),
            QStringList{QStringLiteral(
                "\"Failed to create user with admin rights. The \"admin\" username is already "
                "taken. To set a new password for that user, use '--change-password' instead.\"")})
      << outcome.err.toStdString();
}

// The ready line comes once, with the port the system chose; the lines about where the log goes
// come once too and say what happens.
TEST_F(AccountCommandProgramTest, TheReadyLineTellsTheRealPortOnce) {
  const QString logs = path("logs");
  RunningServer server({QStringLiteral("--storage-dir"), path("storage"),
                        QStringLiteral("--log-dir"), logs});
  ASSERT_TRUE(server.waitUntilListening());
  const quint16 port = server.port();
  ASSERT_NE(port, 0);
  test_support::NativeTestClient client;
  // A connection to the printed port shows that it is the one the server really listens on.
  EXPECT_TRUE(client.connectToServer(port));
  const Outcome outcome = stop(server);
  EXPECT_EQ(outcome.exitCode, 0);

  // A single arg call replaces both places of %1, so the native address and the web address must
  // show the same port.
  const QString ready =
      QStringLiteral("Listening on 127.0.0.1:%1: native clients over TLS, the web client and the "
                     "REST API at https://127.0.0.1:%1/")
          .arg(port);
  const QStringList info = logTexts(outcome.out, QStringLiteral("Info"));
  // Counts entries equal to the whole text; a second ready line or one with anything added fails.
  EXPECT_EQ(info.count(ready), 1) << outcome.out.toStdString();
  // The filter finds entries by a part of their text, and comparing the result with a list of one
  // checks their number and full wording together.
  EXPECT_EQ(info.filter(QStringLiteral("Logs write to a log files are:")),
            QStringList{QStringLiteral("Logs write to a log files are:  ENABLED")});
  EXPECT_EQ(info.filter(QStringLiteral("Current Logs directory:")),
            QStringList{QStringLiteral("Current Logs directory:  \"%1\"").arg(logs)});
  EXPECT_FALSE(outcome.err.contains(QLatin1String("Logs"))) << outcome.err.toStdString();

  // The log file holds the same lines, from the first one about itself on.
  const QStringList files = QDir(logs).entryList({QStringLiteral("*.log")}, QDir::Files);
  // Also protects the call of first() below, which needs a list that is not empty.
  ASSERT_EQ(files.size(), 1);
  QFile file(QDir(logs).filePath(files.first()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(file.readAll());
  EXPECT_EQ(logTexts(written, QStringLiteral("Info")).count(ready), 1);
  // Takes the first line of the standard output; the file has to begin with the same one, so a
  // file that misses the earliest line fails here.
  EXPECT_TRUE(written.startsWith(outcome.out.section(u'\n', 0, 0)));
}

// Without a log directory, the one line says so and nothing names a directory of log files.
TEST_F(AccountCommandProgramTest, WithoutALogDirectoryTheLogLinesSayNoFilesAreWritten) {
  RunningServer server({QStringLiteral("--storage-dir"), path("storage")});
  ASSERT_TRUE(server.waitUntilListening());
  const Outcome outcome = stop(server);
  EXPECT_EQ(outcome.exitCode, 0);
  const QStringList info = logTexts(outcome.out, QStringLiteral("Info"));
  EXPECT_EQ(info.filter(QStringLiteral("Logs write to a log files are:")),
            QStringList{QStringLiteral("Logs write to a log files are:  DISABLED")});
  // Both streams are searched, so the line may not appear at any log level.
  EXPECT_FALSE((outcome.out + outcome.err).contains(QLatin1String("Current Logs directory")));
}

}  // namespace
