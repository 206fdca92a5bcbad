/*
 * Follows one text message from a native client through the server to a push request at a local
 * HTTPS stub, which plays both the push token service and FCM. The stub must run first, since its
 * address goes into the settings file and its CA file into the environment, and the server gets
 * both at its start. The admin then creates the recipient, who logs in with a device token before
 * the message is sent, and the stub's recorded requests show what was pushed.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <csignal>

#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "support/HttpsStub.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"

using namespace client_server_protocol;
using push_test::HttpsStub;
using server_program::Outcome;
using server_program::RunningServer;
using test_support::NativeTestClient;

namespace {

const QString kFcmPath = QStringLiteral("/v1/projects/morvek-messenger/messages:send");

// The server's own settings file, pointing its push services at the stub.
bool writeSettings(const QString &configHome, const HttpsStub &stub) {
  // Opening a file for writing does not create its directories, so they are made first.
  QDir().mkpath(configHome + QStringLiteral("/Morvek"));
  QFile file(configHome + QStringLiteral("/Morvek/Morvek Server.conf"));
  // The single arg() call fills both %1 places, so the two endpoints get the same base URL and
  // differ only by request path. The file is closed, and so flushed, when the function returns,
  // before the server is started.
  return file.open(QIODevice::WriteOnly) &&
         file.write(QStringLiteral("[General]\npushTokenServiceEndpoint=%1\nfcmEndpoint=%1\n")
                        .arg(stub.baseUrl())
                        .toUtf8()) > 0;
}

// Gives a null pointer both when no response came and when the response has another type than
// Reply, so callers check for null before they read it.
template <typename Reply>
QSharedPointer<Reply> ask(NativeTestClient &client, const Request &request) {
  return client.sendAndWaitForResponse(request).template dynamicCast<Reply>();
}

// A message into a private room whose other member is logged in on Android with a device token:
// after the queue's delay the FCM stub receives that member's one push.
TEST(PushDeliveryProgramTest, AMessageToAnAndroidMemberReachesFcm) {
  // Two hours ahead, so that neither access token expires while the test runs.
  const qint64 expiry = QDateTime::currentSecsSinceEpoch() + 7200;
  HttpsStub stub(
      {{QStringLiteral("/pushtoken/api/v1/push_tokens"),
        QJsonArray{HttpsStub::reply(
            200,
            QStringLiteral(R"({"tokens":{"apns":{"access_token":"apns-1","expiration_time":%1},)"
                           R"("fcm":{"access_token":"fcm-1","expiration_time":%1}}})")
                .arg(expiry)
                .toUtf8())}},
       {kFcmPath, QJsonArray{HttpsStub::reply(200, "{}")}}});
  ASSERT_TRUE(stub.isRunning());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString configHome = dir.filePath(QStringLiteral("config"));
  ASSERT_TRUE(writeSettings(configHome, stub));

  // Kept so that the test process gets its own value back once the server has been started with
  // the changed one.
  const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
  qputenv("MORVEK_EXTRA_CA_FILE", QFile::encodeName(stub.caFile()));
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
                        QStringLiteral("--create-admin"), QStringLiteral("--username"),
                        QStringLiteral("admin"), QStringLiteral("--password"),
                        QStringLiteral("choose-a-password")});
  qputenv("XDG_CONFIG_HOME", savedConfigHome);
  qunsetenv("MORVEK_EXTRA_CA_FILE");
  if (!server.waitUntilListening()) {
    const Outcome ended = server.waitUntilEnded();
    FAIL() << ended.out.toStdString() << ended.err.toStdString();
  }

  NativeTestClient admin;
  ASSERT_TRUE(admin.connectToServer(server.port()));
  ASSERT_NE(admin.handshake(), nullptr);
  ASSERT_NE(admin.logIn(QStringLiteral("admin"), QStringLiteral("choose-a-password")), nullptr);
  const auto created = ask<CreateUserResponse>(
      admin, CreateUserRequest(admin.nextRequestId(), QStringLiteral("bob"),
                               QStringLiteral("Bob's-Passw0rd"), UserProperties()));
  ASSERT_NE(created, nullptr);
  ASSERT_FALSE(created->error().isError()) << created->error().errorText().toStdString();
  // The server assigns this id; it is needed to open the private room and again to check whom the
  // push is meant for.
  const qint64 bobId = created->createdUser().userId();

  NativeTestClient bob;
  ASSERT_TRUE(bob.connectToServer(server.port()));
  ASSERT_NE(bob.handshake(), nullptr);
  // The token given here is the one expected in the push. Bob's connection stays open to the end
  // of the test, so the push is due although he is connected.
  const auto login = bob.logIn(QStringLiteral("bob"), QStringLiteral("Bob's-Passw0rd"),
                               ClientType::Android, QStringLiteral("bob-device-token"));
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->status(), LoginResponseStatus::Success);

  const auto room =
      ask<CreatePrivateRoomResponse>(admin, CreatePrivateRoomRequest(admin.nextRequestId(), bobId));
  ASSERT_NE(room, nullptr);
  ASSERT_FALSE(room->error().isError()) << room->error().errorText().toStdString();
  // Only the error state common to responses is read here, so no cast to a certain response type
  // is needed.
  const auto message = admin.sendAndWaitForResponse(CreateTextMessageRequest(
      admin.nextRequestId(), room->createdRoomId(), 0, TextMessageType::Regular,
      TextMarkupType::TextPlain, QStringLiteral("hello bob"), QByteArray()));
  ASSERT_NE(message, nullptr);
  ASSERT_FALSE(message->error().isError()) << message->error().errorText().toStdString();

  // The stub also records the request for access tokens, so only requests to the FCM path count.
  // The list is built anew at each call, which lets the wait below see requests as they arrive.
  const auto pushes = [&] {
    QList<push_test::StubRequest> found;
    for (const push_test::StubRequest &request : stub.requests()) {
      if (request.path == kFcmPath) {
        found.append(request);
      }
    }
    return found;
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return !pushes().isEmpty(); }, 60000));
  ASSERT_EQ(pushes().size(), 1);
  const push_test::StubRequest push = pushes().first();
  // The token service hands out a different token for each push service; "fcm-1" shows that the
  // server picked the one for FCM and not "apns-1".
  EXPECT_EQ(push.headers.value("authorization").toString(), "Bearer fcm-1");
  const QJsonObject fcmMessage =
      QJsonDocument::fromJson(push.body).object().value("message").toObject();
  EXPECT_EQ(fcmMessage.value("token").toString(), "bob-device-token");
  // The ids are compared as decimal strings, the form in which they stand in the data object. That
  // object must carry neither a title nor a body.
  const QJsonObject data = fcmMessage.value("data").toObject();
  EXPECT_EQ(data.value("type").toString(), "2");
  EXPECT_EQ(data.value("recipientUserId").toString(), QString::number(bobId));
  EXPECT_EQ(data.value("roomId").toString(), QString::number(room->createdRoomId()));
  EXPECT_FALSE(data.contains("title") || data.contains("body"));

  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
}

}  // namespace
