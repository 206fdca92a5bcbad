/*
 * Checks requests that change a session's own settings (idle state, push encryption key, push
 * options and device token) and requests that hand out Firebase options and web API tokens. The
 * session tests create several sessions, run a handler on behalf of one and look at the others as
 * well, because a change must stay with the right session and user. Sessions may be deleted
 * through the event loop, and property writes are committed there, so some checks must let it turn
 * first. Renewed tokens are looked up in the database file itself.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QProcess>
#include <functional>

#include "CustomPushOptionsForAndroid.h"
#include "CustomPushOptionsForIOS.h"
#include "LogCapture.h"
#include "RequestHandlerTestSupport.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyType.h"
#include "ServerPushNotificationOptions.h"
#include "WebApiAccessTokens.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "impl/FirebaseOptionsRequestHandler.h"
#include "impl/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/SetClientDeviceTokenRequestHandler.h"
#include "impl/SetIdleStateRequestHandler.h"
#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"
#include "impl/SetUserPushNotificationOptionsRequestHandler.h"
#include "presence_status/SetIdleStateResponse.h"
#include "push_notifications/FirebaseOptionsResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

// The requester in all these tests. SetUp adds this user, while user 3 is added by the tests that
// need a second one.
constexpr qint64 kSettingsUser = 2;

class SessionSettingsRequestHandlersTest : public ServerTestFixture {
 protected:
  // The base class goes first because addUser works on what the fixture has set up. The user must
  // exist before a test creates sessions for it.
  void SetUp() override {
    ServerTestFixture::SetUp();
    addUser(kSettingsUser);
  }

  // The handler of the user's session; without a session id it runs as for a session that has
  // ended.
  template <typename Handler, typename Request>
  Handler *handlerFor(const Request &request, UserSession *session) {
    // The empty byte array stands in the place of the connection id, so the handler can find the
    // session only by the id after it. "ended session" is the id of no session, which makes that
    // lookup fail.
    return createHandler<Handler>(
        request, server(), kSettingsUser, QByteArray(),
        session != nullptr ? session->userSessionId() : QByteArray("ended session"));
  }

  // The stored web API tokens, read from the database file by the sqlite3 tool once the
  // turn's writes are committed.
  WebApiAccessTokens storedWebApiAccessTokens() const {
    QCoreApplication::processEvents();
    // A separate process sees only what has been committed to the file, not what the engine holds
    // in memory. The sqlite3 program must be installed for this to work.
    QProcess sqlite;
    // The column holds binary data, so hex() turns it into text that passes through standard
    // output. The trailing newline is trimmed before fromHex turns the text back into bytes.
    sqlite.start(QStringLiteral("sqlite3"),
                 {m_directory.filePath(QStringLiteral("server.db")),
                  QStringLiteral("SELECT hex(DATA) FROM SERVER_PROPERTY WHERE TYPE = %1")
                      .arg(int(ServerPropertyType::WebApiAccessTokens))});
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // is reported here.
    EXPECT_TRUE(sqlite.waitForFinished());
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    return WebApiAccessTokens::valueFromByteArray(
        QByteArray::fromHex(sqlite.readAllStandardOutput().trimmed()));
  }
};

TEST_F(SessionSettingsRequestHandlersTest, SettersChangeTheRequestersSessionAndAlwaysAnswer) {
  const UserPushNotificationOptions options(true, FlatSet<qint8>(QList<qint8>{2, 3}));
  const struct {
    const char *name;
    // A null session makes handlerFor build the request of a session that has ended.
    std::function<RequestHandler *(UserSession *)> create;
    int responseType;
    std::function<bool(UserSession *)> isSet;
    // The critical log texts expected when the session is missing. The idle state handler logs
    // none there, the other two log one each.
    QStringList criticalWithoutSession;
  } cases[] = {
      {"idle state",
       [this](UserSession *session) {
         return handlerFor<SetIdleStateRequestHandler>(SetIdleStateRequest(4, true), session);
       },
       NetworkMessageType::SetIdleStateResponse,
       [](UserSession *session) { return session->idleState(); },
       {}},
      {"push encryption key",
       [this](UserSession *session) {
         return handlerFor<SetPushNotificationEncryptionKeyRequestHandler>(
             SetPushNotificationEncryptionKeyRequest(4, "key"), session);
       },
       NetworkMessageType::SetPushNotificationEncryptionKeyResponse,
       [](UserSession *session) { return session->pushNotificationEncryptionKey() == "key"; },
       {"UserSession not found"}},
      {"push options",
       [this, options](UserSession *session) {
         return handlerFor<SetUserPushNotificationOptionsRequestHandler>(
             SetUserPushNotificationOptionsRequest(4, options), session);
       },
       NetworkMessageType::SetUserPushNotificationOptionsResponse,
       [options](UserSession *session) {
         return session->userPushNotificationOptions() == options;
       },
       {"UserSession not found"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Both sessions belong to the same user. The first receives the change and the other shows
    // that a setting is kept per session, not per user.
    UserSession *session = createUserSession(kSettingsUser);
    UserSession *other = createUserSession(kSettingsUser);
    // The response of its class, with the request's id and no error.
    const auto expectAnswered = [&c](RequestHandler *handler) {
      HandlerRun run(handler);
      // ASSERT_EQ leaves only the lambda, and it keeps first() from being called on an empty list.
      ASSERT_EQ(run.responses().size(), 1);
      const Response &response = *run.responses().first();
      EXPECT_EQ(response.type().toInt(), c.responseType);
      EXPECT_EQ(response.requestId(), 4);
      EXPECT_FALSE(response.error().isError());
    };
    LogCapture log;
    // The request without a session runs before the real one. Afterwards isSet would already be
    // true, and a stray write to the live session would go unnoticed.
    expectAnswered(c.create(nullptr));
    // Read before the second run, so the texts can come only from the request without a session.
    EXPECT_EQ(log.texts(QtCriticalMsg), c.criticalWithoutSession);
    EXPECT_FALSE(c.isSet(session));
    expectAnswered(c.create(session));
    EXPECT_TRUE(c.isSet(session));
    EXPECT_FALSE(c.isSet(other));
  }
}

TEST_F(SessionSettingsRequestHandlersTest, ADeviceTokenEndsTheUsersOlderSessionWithThatToken) {
  addUser(3);
  // A QPointer becomes null when its object is deleted, so the test can ask which sessions are
  // left without touching freed memory.
  QPointer<UserSession> oldPhone = createUserSession(kSettingsUser, ClientType::Android, "phone");
  QPointer<UserSession> tablet = createUserSession(kSettingsUser, ClientType::Android, "tablet");
  QPointer<UserSession> desktop = createUserSession(kSettingsUser, ClientType::Windows);
  // The same token under another user: this session must survive, because the search for older
  // sessions is limited to the requester.
  QPointer<UserSession> otherUsersPhone = createUserSession(3, ClientType::Android, "phone");
  QPointer<UserSession> newPhone = createUserSession(kSettingsUser, ClientType::Android);

  HandlerRun run(handlerFor<SetClientDeviceTokenRequestHandler>(
      SetClientDeviceTokenRequest(6, "phone"), newPhone));
  ASSERT_NE(run.response<SetClientDeviceTokenResponse>(), nullptr);
  EXPECT_EQ(*run.response<SetClientDeviceTokenResponse>(),
            SetClientDeviceTokenResponse(6, ResponseError()));
  // The older session is deleted through the event loop, so its pointer can be relied on to be
  // null only after this call.
  processDeferredDeletes();
  EXPECT_TRUE(oldPhone.isNull());
  ASSERT_FALSE(newPhone.isNull());
  EXPECT_EQ(newPhone->clientDeviceToken(), "phone");
  EXPECT_FALSE(tablet.isNull());
  EXPECT_FALSE(desktop.isNull());
  EXPECT_FALSE(otherUsersPhone.isNull());

  // An empty token is no device's: the desktop session, which has none either, stays.
  HandlerRun empty(handlerFor<SetClientDeviceTokenRequestHandler>(
      SetClientDeviceTokenRequest(7, QString()), tablet));
  EXPECT_NE(empty.response<SetClientDeviceTokenResponse>(), nullptr);
  processDeferredDeletes();
  ASSERT_FALSE(tablet.isNull());
  // The tablet had the token "tablet" before, so the empty token was really stored and not
  // skipped.
  EXPECT_TRUE(tablet->clientDeviceToken().isEmpty());
  EXPECT_FALSE(desktop.isNull());
  EXPECT_FALSE(newPhone.isNull());
  // The user began with four sessions and lost oldPhone, which leaves the tablet, the desktop and
  // newPhone.
  EXPECT_EQ(userSessionPool()->userSessionsByUserId(kSettingsUser).size(), 3);
}

TEST_F(SessionSettingsRequestHandlersTest, FirebaseOptionsAreTheCustomAndroidOnesWhenInUse) {
  // Of these seven values only the project, the app and the API key may reach the client. The key
  // id, the private key, the mail and the URI have no place in the expected response.
  const CustomPushOptionsForAndroid android(QStringLiteral("project"), QStringLiteral("app"),
                                            QStringLiteral("api key"), QStringLiteral("key id"),
                                            QStringLiteral("private key"),
                                            QStringLiteral("mail"), QStringLiteral("uri"));
  const struct {
    bool isUseCustomPushOptionsForAndroid;
    FirebaseOptions expected;
  } cases[] = {
      {false, FirebaseOptions()},
      {true, FirebaseOptions(QStringLiteral("project"), QStringLiteral("app"),
                             QStringLiteral("api key"))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.isUseCustomPushOptionsForAndroid);
    // The custom Android values are stored in both rows, so the first row shows that the switch
    // alone keeps them back and empty options are sent instead.
    engine()->serverPropertyEngine()->setServerPushNotificationOptions(
        ServerPushNotificationOptions(true, true, c.isUseCustomPushOptionsForAndroid, false,
                                      android, CustomPushOptionsForIOS()));
    HandlerRun run(createHandler<FirebaseOptionsRequestHandler>(FirebaseOptionsRequest(3), server(),
                                                                kSettingsUser));
    ASSERT_NE(run.response<FirebaseOptionsResponse>(), nullptr);
    EXPECT_EQ(*run.response<FirebaseOptionsResponse>(), FirebaseOptionsResponse(3, c.expected));
  }
}

// The requester is user 2 and the token is for user 3, so the stored entry must carry the target's
// id. Renewing twice must replace that entry, not add another.
TEST_F(SessionSettingsRequestHandlersTest, ARenewedTokenIsSixteenBytesStoredAsTheirDigest) {
  addUser(3);
  QList<QByteArray> issued;
  for (int renewal = 0; renewal < 2; ++renewal) {
    SCOPED_TRACE(renewal);
    HandlerRun run(createHandler<RenewWebApiAccessTokenRequestHandler>(
        RenewWebApiAccessTokenRequest(5, 3, 123456), server(), kSettingsUser));
    const auto *response = run.response<RenewWebApiAccessTokenResponse>();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->requestId(), 5);
    EXPECT_EQ(response->webApiAccessToken().size(), 16);
    issued.append(response->webApiAccessToken());

    // One entry, of the target user, holding the digest and not the token.
    const WebApiAccessTokens stored = storedWebApiAccessTokens();
    ASSERT_EQ(stored.userIdToTokenMap().keys(), QList<qint64>{3});
    // value() returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the loop body.
    const WebApiAccessToken &token = stored.userIdToTokenMap().value(3);
    // A SHA-1 digest has 20 bytes and the token 16, so the two cannot be mixed up. The token
    // itself exists only in the response.
    EXPECT_EQ(token.token(), QCryptographicHash::hash(issued.last(), QCryptographicHash::Sha1));
    // The stored expiry is -1 even though the request carried 123456.
    EXPECT_EQ(token.expiryUtcMillis(), -1);
  }
  EXPECT_NE(issued[0], issued[1]);
}

// A missing target user is reported in the log only. The client gets a normal response whose token
// is empty, and no entry is stored for id 77.
TEST_F(SessionSettingsRequestHandlersTest, RenewingForAMissingUserGivesAnEmptyToken) {
  LogCapture log;
  HandlerRun run(createHandler<RenewWebApiAccessTokenRequestHandler>(
      RenewWebApiAccessTokenRequest(5, 77, 0), server(), kSettingsUser));
  ASSERT_NE(run.response<RenewWebApiAccessTokenResponse>(), nullptr);
  EXPECT_EQ(*run.response<RenewWebApiAccessTokenResponse>(),
            RenewWebApiAccessTokenResponse(5, QByteArray()));
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"User not found by userId=77."});
  EXPECT_TRUE(engine()->serverPropertyEngine()->webApiAccessTokens().userIdToTokenMap().isEmpty());
}

}  // namespace
