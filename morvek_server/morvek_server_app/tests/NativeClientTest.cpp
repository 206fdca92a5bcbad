/*
 * Starts the server through its run script on a fresh storage directory and talks to it over the
 * native protocol. One client never logs in and is refused; a second one fails and then passes a
 * handshake, fails and then passes a login, and logs out. The server has to be listening before a
 * client can ask for its port, and both connections share that one server process until the stop.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "NativeTestClient.h"
#include "ServerErrorEvent.h"
#include "ServerProgram.h"
#include "handshake_login_logout/LogoutRequest.h"

using namespace client_server_protocol;
using server_program::Outcome;
using server_program::RunningServer;
using test_support::NativeTestClient;

namespace {

// The README's first command, with its create-admin step, then a native client's conversation.
TEST(NativeClientTest, TheAdminOfTheReadmeCommandLogsInWithTheTestClient) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The child process inherits the environment when RunningServer's constructor starts it. So both
  // variables are set before that line, and removed after it to keep them from later child
  // processes of this test program.
  qputenv("MORVEK_SERVER_PROGRAM", MORVEK_SERVER_APP_PATH);
  qputenv("MORVEK_PASSWORD", "choose-a-password");
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
                        QStringLiteral("--create-admin"), QStringLiteral("--username"),
                        QStringLiteral("admin")},
                       {QStringLiteral("bash"),
                        QStringLiteral(MORVEK_SOURCE_DIR "/scripts/run-server.sh")});
  qunsetenv("MORVEK_SERVER_PROGRAM");
  qunsetenv("MORVEK_PASSWORD");
  if (!server.waitUntilListening()) {
    const Outcome ended = server.waitUntilEnded();
    FAIL() << ended.out.toStdString() << ended.err.toStdString();
  }
  // The password came from the environment: no other local user can read it from here.
  QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(server.pid()));
  ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
  const QByteArray words = commandLine.readAll();
  EXPECT_TRUE(words.contains("--create-admin")) << words.toStdString();
  EXPECT_FALSE(words.contains("choose-a-password"));

  // Before login the gate refuses everything but the pre-login requests.
  NativeTestClient anonymous;
  ASSERT_TRUE(anonymous.connectToServer(server.port()));
  const LogoutRequest early(anonymous.nextRequestId());
  anonymous.send(early);
  ASSERT_TRUE(anonymous.waitForPayloads(1));
  const auto refusal = anonymous.receivedMessages().first().dynamicCast<ServerErrorEvent>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->explanation(),
            "You need to login first to perform this action: " + early.toString());

  NativeTestClient client;
  ASSERT_TRUE(client.connectToServer(server.port()));
  // Version 20 is one below the accepted range of 21 to 21. The refusal comes as an error inside
  // the response, and the same connection must then accept the default handshake.
  const auto oldClient = client.handshake(20);
  ASSERT_NE(oldClient, nullptr);
  EXPECT_EQ(oldClient->error().errorText(),
            "Unsupported protocol version provided by client: 20; while server expects protocol "
            "version from 21 to 21");
  const auto handshake = client.handshake();
  ASSERT_NE(handshake, nullptr);
  EXPECT_FALSE(handshake->error().isError());
  EXPECT_EQ(handshake->minProtocolVersionSupportedByServer(), 21);
  EXPECT_EQ(handshake->maxProtocolVersionSupportedByServer(), 21);
  EXPECT_FALSE(handshake->serverId().isEmpty());

  const struct {
    QString userName;
    QString password;
    LoginResponseStatus status;
  } logins[] = {
      {QStringLiteral("nobody"), QStringLiteral("choose-a-password"),
       LoginResponseStatus::NoSuchUserError},
      {QStringLiteral("admin"), QStringLiteral("wrong"), LoginResponseStatus::InvalidPasswordError},
      {QStringLiteral("admin"), QStringLiteral("choose-a-password"), LoginResponseStatus::Success},
  };
  // The two failing logins run first, so the successful third also shows that a refused login does
  // not use up the connection.
  for (const auto &login : logins) {
    SCOPED_TRACE(login.userName.toStdString() + " " + login.password.toStdString());
    const auto response = client.logIn(login.userName, login.password);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->status(), login.status);
  }
  EXPECT_EQ(client.userSessionId().size(), 32);

  const auto logout = client.logOut();
  ASSERT_NE(logout, nullptr);
  EXPECT_FALSE(logout->error().isError());
  // The logout ends this client's connection alone; the client refused earlier must still be
  // connected.
  EXPECT_TRUE(client.waitForDisconnected());
  EXPECT_TRUE(anonymous.isConnected());

  // A process killed by the signal itself is reported as -1, so 0 means an orderly stop.
  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
}

}  // namespace
