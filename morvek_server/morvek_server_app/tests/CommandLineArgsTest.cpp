/*
 * Builds the command line record in the test process and checks what its getters return. One table
 * covers defaults, spellings, repeated options and options that have no effect in some
 * combinations; each row brings its own check. Two tests set environment variables that stand in
 * for passwords, which is state shared by the whole process, and clear them before checking. The
 * last test calls the static filter that picks the words a service run repeats, without building a
 * record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CommandLineArgs.h"

namespace {

// Command lines that are valid, with what the record then holds. Refused ones end the
// process and are run as the program itself (ServerProgramTest).
struct ValidCase {
  const char *name;
  QStringList arguments;
  std::function<void(const CommandLineArgs &)> check;
};

TEST(CommandLineArgsTest, ValidCommandLinesFillTheRecord) {
  const QString listen = QStringLiteral("--listen");
  const QString endpoint = QStringLiteral("127.0.0.1:7777");
  const std::vector<ValidCase> cases = {
      {"defaults", {listen, endpoint},
       [](const CommandLineArgs &args) {
         EXPECT_EQ(args.listen(), HostPort(QStringLiteral("127.0.0.1"), 7777));
         EXPECT_EQ(args.storageDir(), QStringLiteral("./storage"));
         EXPECT_TRUE(args.sslArgs().isNull());
         EXPECT_FALSE(args.cloudMode());
         EXPECT_FALSE(args.createAdmin() || args.changePassword());
         // Both defaults are in seconds: 1800 is 30 minutes and 604800 is 7 days.
         EXPECT_EQ(args.webApiSessionTimeoutInSec(), 1800);
         EXPECT_EQ(args.mobileSessionTimeoutInSec(), 604800);
         EXPECT_EQ(args.idleTimeoutInSec(), 0);
         EXPECT_TRUE(args.controlServer().isNull());
         EXPECT_TRUE(args.logDir().isEmpty());
       }},
      {"one dash works like two, the last value wins",
       {QStringLiteral("-listen"), QStringLiteral("127.0.0.1:1"), listen, endpoint,
        QStringLiteral("-storage-dir"), QStringLiteral("/srv/morvek")},
       [](const CommandLineArgs &args) {
         // -listen gave port 1 first; the later --listen replaces it, so both spellings fill one
         // option.
         EXPECT_EQ(args.listen(), HostPort(QStringLiteral("127.0.0.1"), 7777));
         EXPECT_EQ(args.storageDir(), QStringLiteral("/srv/morvek"));
       }},
      {"a private key without a certificate is ignored",
       {listen, endpoint, QStringLiteral("--ssl-private-key"), QStringLiteral("key.pem"),
        QStringLiteral("--ssl-private-key-password"), QStringLiteral("pw")},
       [](const CommandLineArgs &args) { EXPECT_TRUE(args.sslArgs().isNull()); }},
      {"certificate, key and password",
       {listen, endpoint, QStringLiteral("--ssl-certificate"), QStringLiteral("cert.pem"),
        QStringLiteral("--ssl-private-key"), QStringLiteral("key.pem"),
        QStringLiteral("--ssl-private-key-password"), QStringLiteral("pw")},
       [](const CommandLineArgs &args) {
         // Here the key and its password count, because a certificate comes with them; the row
         // above gives the same two options alone and gets a null record.
         EXPECT_EQ(args.sslArgs(), SslArgs(QStringLiteral("cert.pem"), QStringLiteral("key.pem"),
                                           QStringLiteral("pw")));
       }},
      {"uninstalling needs no listen and reads no storage directory",
       {QStringLiteral("--uninstall-service"), QStringLiteral("--storage-dir"),
        QStringLiteral("/srv/morvek")},
       [](const CommandLineArgs &args) {
         EXPECT_TRUE(args.uninstallService());
         EXPECT_TRUE(args.listen().isNull());
         // Empty although --storage-dir was given, and not the "./storage" default either, so code
         // on this path cannot rely on the getter.
         EXPECT_TRUE(args.storageDir().isEmpty());
       }},
      {"the cloud switch twice, with its two options",
       {QStringLiteral("--cloud"), listen, endpoint, QStringLiteral("--cloud"),
        QStringLiteral("--control-server"), QStringLiteral("10.0.0.1:9000"),
        QStringLiteral("--idle-timeout-in-sec"), QStringLiteral("30"),
        QStringLiteral("--control-server-certificate"), QStringLiteral("control.pem")},
       [](const CommandLineArgs &args) {
         // A repeated switch stays on; it does not toggle.
         EXPECT_TRUE(args.cloudMode());
         EXPECT_EQ(args.controlServerCertificate(), QStringLiteral("control.pem"));
         EXPECT_EQ(args.controlServer(), HostPort(QStringLiteral("10.0.0.1"), 9000));
         EXPECT_EQ(args.idleTimeoutInSec(), 30);
       }},
      {"signed and blank-padded numbers, account and hidden options",
       {listen, endpoint, QStringLiteral("--web-api-session-timeout"), QStringLiteral("-5"),
        QStringLiteral("--mobile-session-timeout= 42 "), QStringLiteral("--create-admin"),
        QStringLiteral("--username"), QStringLiteral("Admin"), QStringLiteral("--password"),
        QStringLiteral("x y"), QStringLiteral("--test-data-filler-config"),
        QStringLiteral("fill.json"), QStringLiteral("--web-root-dir"), QStringLiteral("web"),
        QStringLiteral("--log-dir"), QStringLiteral("logs"), QStringLiteral("positional")},
       [](const CommandLineArgs &args) {
         // The word after the option is its value even though it starts with a dash, and the
         // negative number is kept as it is, not clamped or replaced by the default 1800.
         EXPECT_EQ(args.webApiSessionTimeoutInSec(), -5);
         // Written as one word with "=", so the value is " 42 " with its blanks, which the number
         // parsing ignores.
         EXPECT_EQ(args.mobileSessionTimeoutInSec(), 42);
         EXPECT_TRUE(args.createAdmin());
         EXPECT_EQ(args.userName(), QStringLiteral("Admin"));
         // Judged by the account command, not by the command line.
         EXPECT_EQ(args.password(), QStringLiteral("x y"));
         EXPECT_EQ(args.testDataFillerConfig(), QStringLiteral("fill.json"));
         EXPECT_EQ(args.webRootDir(), QStringLiteral("web"));
         EXPECT_EQ(args.logDir(), QStringLiteral("logs"));
       }},
  };
  for (const ValidCase &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    testCase.check(CommandLineArgs(QStringList{QStringLiteral("morvek_server_app")} +
                                   testCase.arguments));
  }
}

// The service's pass phrase comes from its environment file; the option, when given, wins.
TEST(CommandLineArgsTest, ThePassPhraseVariableStandsInForTheOption) {
  // The certificate has to be there: without it sslArgs() is null, and the pass phrase could not
  // be seen.
  const QStringList ssl = {QStringLiteral("morvek_server_app"), QStringLiteral("--listen"),
                           QStringLiteral("127.0.0.1:7777"), QStringLiteral("--ssl-certificate"),
                           QStringLiteral("c.pem"), QStringLiteral("--ssl-private-key"),
                           QStringLiteral("k.pem")};
  qputenv("MORVEK_SSL_PRIVATE_KEY_PASSWORD", "from environment");
  // Both values are copied out while the variable is set. This way it is cleared before the checks
  // run, and later tests in the process do not meet it.
  const QString fromVariable = CommandLineArgs(ssl).sslArgs().sslPrivateKeyPassword();
  // An option with nothing after "=" still counts as given, so the result is empty and not "from
  // environment".
  const QString fromOption =
      CommandLineArgs(ssl + QStringList{QStringLiteral("--ssl-private-key-password=")})
          .sslArgs()
          .sslPrivateKeyPassword();
  qunsetenv("MORVEK_SSL_PRIVATE_KEY_PASSWORD");
  EXPECT_EQ(fromVariable, QStringLiteral("from environment"));
  EXPECT_EQ(fromOption, QString());
}

// The account commands' password need not stand in the process list either.
TEST(CommandLineArgsTest, ThePasswordVariableStandsInForTheOption) {
  // Neither this line nor the next one has a --password, so the variable has to supply it.
  const QStringList createAdmin = {QStringLiteral("morvek_server_app"), QStringLiteral("--listen"),
                                   QStringLiteral("127.0.0.1:7777"), QStringLiteral("--create-admin"),
                                   QStringLiteral("--username"), QStringLiteral("admin")};
  const QStringList changePassword = {QStringLiteral("morvek_server_app"),
                                      QStringLiteral("--listen"), QStringLiteral("127.0.0.1:7777"),
                                      QStringLiteral("--change-password"),
                                      QStringLiteral("--username"), QStringLiteral("admin")};
  qputenv("MORVEK_PASSWORD", "from-environment");
  const QString forCreate = CommandLineArgs(createAdmin).password();
  const QString forChange = CommandLineArgs(changePassword).password();
  // The first line again with --password added: the variable is still set but loses.
  const QString fromOption =
      CommandLineArgs(createAdmin + QStringList{QStringLiteral("--password"),
                                                QStringLiteral("from-option")})
          .password();
  qunsetenv("MORVEK_PASSWORD");
  EXPECT_EQ(forCreate, QStringLiteral("from-environment"));
  EXPECT_EQ(forChange, QStringLiteral("from-environment"));
  EXPECT_EQ(fromOption, QStringLiteral("from-option"));
}

// What a service run repeats of the install's command line, however the options are written.
TEST(CommandLineArgsTest, TheServiceRepeatsAllButServiceAccountAndSecretOptions) {
  // Splits at blanks, so no word in the table can contain one; a value with blanks would need a
  // list written out.
  const auto words = [](const char *text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
  };
  struct Case {
    QStringList arguments;
    // The remaining words in their old order and spelling: -log-dir keeps its one dash and
    // --storage-dir=./s stays one word.
    QStringList kept;
  };
  const std::vector<Case> cases = {
      {words("--install-service --listen 127.0.0.1:7777 --cloud --storage-dir=./s"),
       words("--listen 127.0.0.1:7777 --cloud --storage-dir=./s")},
      {words("-install-service --username admin -password=x --ssl-private-key-password pw "
             "--ssl-private-key k.pem -log-dir logs"),
       words("--ssl-private-key k.pem -log-dir logs")},
      // A value that looks like an option is the option's value.
      {words("--username --listen --listen 1.2.3.4:5 --run-as-service"),
       words("--listen 1.2.3.4:5")},
      {words("positional -- --password kept"), words("positional -- --password kept")},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.arguments.join(u' ').toStdString());
    // "prog" takes the place of the program name, which the filter leaves out of its result.
    EXPECT_EQ(CommandLineArgs::serviceArguments(QStringList{QStringLiteral("prog")} +
                                                testCase.arguments),
              testCase.kept);
  }
}

}  // namespace
