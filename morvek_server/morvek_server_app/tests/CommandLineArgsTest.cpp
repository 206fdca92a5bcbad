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
         EXPECT_EQ(args.sslArgs(), SslArgs(QStringLiteral("cert.pem"), QStringLiteral("key.pem"),
                                           QStringLiteral("pw")));
       }},
      {"uninstalling needs no listen and reads no storage directory",
       {QStringLiteral("--uninstall-service"), QStringLiteral("--storage-dir"),
        QStringLiteral("/srv/morvek")},
       [](const CommandLineArgs &args) {
         EXPECT_TRUE(args.uninstallService());
         EXPECT_TRUE(args.listen().isNull());
         EXPECT_TRUE(args.storageDir().isEmpty());
       }},
      {"the cloud switch twice, with its two options",
       {QStringLiteral("--cloud"), listen, endpoint, QStringLiteral("--cloud"),
        QStringLiteral("--control-server"), QStringLiteral("10.0.0.1:9000"),
        QStringLiteral("--idle-timeout-in-sec"), QStringLiteral("30")},
       [](const CommandLineArgs &args) {
         EXPECT_TRUE(args.cloudMode());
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
         EXPECT_EQ(args.webApiSessionTimeoutInSec(), -5);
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

}  // namespace
