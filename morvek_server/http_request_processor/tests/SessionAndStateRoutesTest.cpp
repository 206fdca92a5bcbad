/*
 * Drives the web API's login, room, user, permission, health and push payload routes with curl and
 * compares their JSON answers with the state of the engine behind them. SetUp builds one small
 * world of three users and three rooms, and the expected lists follow from who is a member where.
 * The first test authenticates with a cookie kept in a jar file between requests; the others send
 * Basic credentials with each request. Some tests change the state as they go, so the order of
 * their requests matters.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "WebApiTestSupport.h"

namespace {

using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;
using web_api_test::parsed;

// Alice (1) and bob (2) share room 10, alice is alone in room 11, and carol (3) is alone in room
// 12. Seen from alice, room 12 and carol are therefore the strangers that the tests need.
class SessionAndStateRoutesTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    ASSERT_TRUE(m_cookieDirectory.isValid());
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
    addUserWithPassword(3, QStringLiteral("carol"), QStringLiteral("carol-secret"));
    addRoom(10);
    addRoom(11);
    addRoom(12);
    addMember(1, 10);
    addMember(2, 10);
    addMember(1, 11);
    addMember(3, 12);
  }

  // The curl arguments for a POST with a JSON body; --data-binary sends the body unchanged.
  // Callers append credentials or the cookie jar.
  static QStringList json(const QByteArray &body) {
    return {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
            QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
            QString::fromUtf8(body)};
  }
  static QStringList alice() {
    return {QStringLiteral("-H"),
            QStringLiteral("Authorization: ") +
                basicAuthorization(QStringLiteral("alice"), QStringLiteral("alice-secret"))};
  }
  // curl's cookie jar, read and written by every request that uses it.
  QStringList jar() const {
    // The file need not exist for the first request: curl then starts without cookies and writes
    // the jar afterwards.
    const QString path = m_cookieDirectory.filePath(QStringLiteral("jar"));
    return {QStringLiteral("-b"), path, QStringLiteral("-c"), path};
  }

  // Keeps the order of the array, so the comparisons below also check the order of the answer. An
  // object without the key yields 0.
  static QList<qint64> ids(const QJsonArray &objects, const QString &key) {
    QList<qint64> result;
    for (const QJsonValue &value : objects) {
      result.append(value.toObject().value(key).toInteger());
    }
    return result;
  }

  // The message goes to room 10, which alice can read, under the id given by the caller, so that
  // the id can be used in a path.
  qint64 addTextMessage(qint64 id, qint64 userId, TextMarkupType markup, const QString &text) {
    engine()->textMessageEngine()->createTextMessage(TextMessage(
        id, userId, 10, 0, TextMessageType::Regular, markup, text, TextMessageProperties(), 1000,
        1000));
    return id;
  }

  // Belongs to the fixture object, so each test starts with an empty jar.
  QTemporaryDir m_cookieDirectory;
};

TEST_F(SessionAndStateRoutesTest, LoginStatusAndLogoutWithTheSessionCookie) {
  // Unknown user and wrong password look the same and leave no cookie.
  for (const QByteArray &body : {QByteArray(R"({"userName": "nobody", "password": "x"})"),
                                 QByteArray(R"({"userName": "alice", "password": "x"})")}) {
    SCOPED_TRACE(body.constData());
    // The jar is passed here too, so a cookie set by a refused login would be carried into the
    // requests that follow.
    const CurlAnswer refused = curl(QStringLiteral("/api/v1/login"), json(body) + jar());
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.json(),
              parsed(R"({"httpStatusCode": 401, "errorText": "The username or password is invalid."})"));
    EXPECT_TRUE(refused.header("Set-Cookie").isEmpty());
  }
  const CurlAnswer login = curl(QStringLiteral("/api/v1/login"),
                                json(R"({"userName": "alice", "password": "alice-secret"})") + jar());
  EXPECT_EQ(login.json(), parsed(R"({"httpStatusCode": 200, "userId": 1})"));
  // Exactly one session also shows that the two refused logins created none. It is asserted
  // because the next line takes the first element.
  ASSERT_EQ(userSessionPool()->userSessionCount(), 1);
  const UserSession *session = userSessionPool()->allUserSessions().first();
  EXPECT_EQ(session->clientType(), ClientType::Web);
  // The whole header is compared, so a lost attribute such as HttpOnly or SameSite=Strict fails.
  // The value is the session id as hex, and the path covers the status and logout requests below.
  EXPECT_EQ(login.header("Set-Cookie"), "MorvekUserSessionId=" + session->userSessionId().toHex() +
                                            ";Path=/api/v1;Secure;HttpOnly;SameSite=Strict;");

  // No credentials are sent besides the jar, so the cookie alone must identify alice.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/status"), jar()).json(),
            parsed(R"({"httpStatusCode": 200, "userId": 1})"));
  EXPECT_EQ(curl(QStringLiteral("/api/v1/logout"), QStringList{"-X", "POST"} + jar()).json(),
            parsed(R"({"httpStatusCode": 200})"));
  // The user session is gone, so the cookie no longer authenticates.
  const CurlAnswer after = curl(QStringLiteral("/api/v1/status"), jar());
  EXPECT_EQ(after.status, 401) << after.body.constData();
  EXPECT_EQ(userSessionPool()->userSessionCount(), 0);
}

// Alice gets rooms 10 and 11 but not 12, where she is no member. Of the users she gets herself and
// bob, with whom she shares room 10, but not carol, with whom she shares no room.
TEST_F(SessionAndStateRoutesTest, RoomsAndUsersListTheRequestersChart) {
  const CurlAnswer rooms = curl(QStringLiteral("/api/v1/rooms"), alice());
  ASSERT_EQ(rooms.status, 200) << rooms.body.constData();
  const QJsonArray roomObjects = rooms.json().value(QStringLiteral("rooms")).toArray();
  EXPECT_EQ(ids(roomObjects, QStringLiteral("roomId")), (QList<qint64>{10, 11}));
  const CurlAnswer users = curl(QStringLiteral("/api/v1/users"), alice());
  ASSERT_EQ(users.status, 200) << users.body.constData();
  EXPECT_EQ(ids(users.json().value(QStringLiteral("users")).toArray(), QStringLiteral("userId")),
            (QList<qint64>{1, 2}));
}

// The successful row must stay last: it creates the private room of alice and bob that the request
// after the loop collides with. Its success also shows that no earlier row created that room,
// since a second one would have been refused.
TEST_F(SessionAndStateRoutesTest, PostRoomsCreatesOnlyPrivateRooms) {
  struct Row {
    QByteArray body;
    int status;
    // Empty for the successful row and for the body that is not JSON, where only the start of the
    // error text is checked.
    QString errorText;
  };
  // The room type must be a JSON number: the string "0" is refused while 0 is accepted. A missing
  // type and the unknown 7 get the same error, but 1 is recognised and refused with a text of its
  // own.
  const Row rows[] = {
      {R"({"roomType": "0", "userId": 2})", 400,
       QStringLiteral("Invalid or missing 'roomType' parameter")},
      {R"({"userId": 2})", 400, QStringLiteral("Invalid or missing 'roomType' parameter")},
      {R"({"roomType": 7, "userId": 2})", 400,
       QStringLiteral("Invalid or missing 'roomType' parameter")},
      {R"({"roomType": 1})", 400, QStringLiteral("Creation of Public Rooms are not yet supported")},
      {"not json", 400, QString()},
      {R"({"roomType": 0, "userId": 2})", 200, QString()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.body.constData());
    const CurlAnswer answer = curl(QStringLiteral("/api/v1/rooms"), json(row.body) + alice());
    EXPECT_EQ(answer.status, row.status) << answer.body.constData();
    const QString errorText = answer.json().value(QStringLiteral("errorText")).toString();
    if (row.status == 200) {
      // The room is looked up by its two users rather than by the answered id, so the answer is
      // checked against what the engine really holds.
      const Room created = engine()->roomEngine()->findPrivateRoomByUserIds(1, 2);
      ASSERT_FALSE(created.isNull());
      EXPECT_EQ(answer.json().value(QStringLiteral("roomId")).toInteger(), created.roomId());
    } else if (row.errorText.isEmpty()) {
      EXPECT_TRUE(errorText.startsWith(QStringLiteral("JSON Parse Error: "))) << errorText.toStdString();
    } else {
      EXPECT_EQ(errorText, row.errorText);
    }
  }
  // The native permission check refuses a second private room with the same user.
  const CurlAnswer again =
      curl(QStringLiteral("/api/v1/rooms"), json(R"({"roomType": 0, "userId": 2})") + alice());
  EXPECT_EQ(again.json(), parsed(R"({"httpStatusCode": 500,
      "errorText": "Cannot create RequestHandler for CreatePrivateRoomRequest"})"));
}

TEST_F(SessionAndStateRoutesTest, RoomPermissionsAndServerHealth) {
  // The number is larger than any 64-bit integer can hold. The route still takes it, because the
  // path has only digits, and the failure comes when the id is parsed.
  const CurlAnswer tooLong =
      curl(QStringLiteral("/api/v1/room-permissions/99999999999999999999"), alice());
  EXPECT_EQ(tooLong.json(),
            parsed(R"({"httpStatusCode": 400, "errorText": "Cannot parse roomId"})"));
  const QJsonObject member =
      curl(QStringLiteral("/api/v1/room-permissions/10"), alice()).json().value("roomPermissions").toObject();
  // Asking about a room one is not in is answered, not refused; the answer just grants nothing, as
  // the loop below checks.
  const QJsonObject stranger =
      curl(QStringLiteral("/api/v1/room-permissions/12"), alice()).json().value("roomPermissions").toObject();
  EXPECT_EQ(member.value(QStringLiteral("roomId")).toInteger(), 10);
  EXPECT_EQ(stranger.value(QStringLiteral("roomId")).toInteger(), 12);
  const QJsonObject memberFlags = member.value(QStringLiteral("permissions")).toObject();
  // Guards the comparison that follows: two empty objects would say nothing about permissions.
  EXPECT_FALSE(memberFlags.isEmpty());
  EXPECT_NE(memberFlags, stranger.value(QStringLiteral("permissions")).toObject());
  for (const QJsonValue flag : stranger.value(QStringLiteral("permissions")).toObject()) {
    EXPECT_FALSE(flag.toBool());
  }

  // Who may ask is the native permission check's decision: administrators only.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/server-health"), alice()).json(),
            parsed(R"({"httpStatusCode": 500,
                       "errorText": "Cannot create RequestHandler for ServerHealthRequest"})"));
  // User 4 is written straight to the storage while the server is running, and the very next
  // request can already authenticate as that user.
  m_storage->userDao()->insertOrReplaceUser(User(4, QStringLiteral("admin"),
                                                 User::passwordHashFromPassword("admin-secret"),
                                                 UserStatus::Active, true, UserProperties(), 1000,
                                                 1000));
  const CurlAnswer health = curl(
      QStringLiteral("/api/v1/server-health"),
      {QStringLiteral("-H"), QStringLiteral("Authorization: ") +
                                 basicAuthorization(QStringLiteral("admin"), QStringLiteral("admin-secret"))});
  ASSERT_EQ(health.status, 200) << health.body.constData();
  // The values depend on the machine, so only the names are compared. The full list must match, so
  // a field that is added or dropped fails here, and the expected names have to stay in sorted
  // order.
  QStringList keys = health.json().keys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"cpuUsageByCurrentProcess", "cpuUsageByMainThread",
                               "diskSpaceUsedByAttachments", "diskSpaceUsedByDatabase", "freeRam",
                               "httpStatusCode", "maxProtocolVersion", "minProtocolVersion",
                               "ramUsedByCurrentProcess", "serverVersion", "timestamp",
                               "totalCpuUsage", "totalDiskSpace", "totalRam", "uptime"}));
  EXPECT_TRUE(health.json().value(QStringLiteral("serverVersion")).isString());
}

TEST_F(SessionAndStateRoutesTest, PushPayloadRendersTheMessageBody) {
  const QString plain300(300, QLatin1Char('x'));
  // 250 letters and " @user" make exactly 256 characters, so the limit falls just before "#2". The
  // expected body keeps the bare "@user", which shows that the text is cut before mentions are
  // rendered: rendering first would have left "@bob" in it.
  const QString mentionAtTheCut = QString(250, QLatin1Char('y')) + QStringLiteral(" @user#2 z");
  struct Row {
    const char *name;
    TextMarkupType markup;
    QString text;
    QString body;
  };
  // Expected bodies are exact, including the spaces at their ends that come from rendering markup.
  // The mention row turns "@user#2" into the name of user 2, bob. The plain text of 300 characters
  // is cut to its first 256.
  const Row rows[] = {
      {"html", TextMarkupType::TextHtml, QStringLiteral("<b>bold</b> word"),
       QStringLiteral(" bold word")},
      {"markdown", TextMarkupType::TextMarkdown, QStringLiteral("**bold** text"),
       QStringLiteral(" bold text ")},
      {"plain, cut", TextMarkupType::TextPlain, plain300, plain300.left(256)},
      {"mention rendered", TextMarkupType::TextCode, QStringLiteral("hi @user#2"),
       QStringLiteral("hi @bob")},
      {"mention cut by the limit", TextMarkupType::TextPlain, mentionAtTheCut,
       mentionAtTheCut.left(256)},
      {"empty rendering gives the raw text", TextMarkupType::TextHtml, QStringLiteral("<br>"),
       QStringLiteral(" ")},
  };
  const QString serverId =
      QString::fromLatin1(engine()->serverPropertyEngine()->serverId().toHex());
  // Raised before each use, so the six rows get the ids 501 to 506.
  qint64 id = 500;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Bob writes and alice asks, which is why the payload below has sender 2, recipient 1 and the
    // title "bob".
    addTextMessage(++id, 2, row.markup, row.text);
    const CurlAnswer answer =
        curl(QStringLiteral("/api/v1/push-notification/%1").arg(id), alice());
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QJsonObject payload = answer.json().value(QStringLiteral("payload")).toObject();
    // Checked on its own first, so a wrong rendering is reported without the rest of the payload
    // around it.
    EXPECT_EQ(payload.value(QStringLiteral("body")).toString(), row.body);
    // The whole object is compared, so an unexpected extra field fails as well as a wrong one.
    EXPECT_EQ(payload,
              (QJsonObject{{"type", 2}, {"serverId", serverId}, {"roomId", 10},
                           {"textMessageId", id}, {"senderUserId", 2}, {"recipientUserId", 1},
                           {"title", "bob"}, {"body", row.body}}));
  }
  // Id 9999 lies far above the ids added in the loop, so no such message exists.
  const CurlAnswer missing = curl(QStringLiteral("/api/v1/push-notification/9999"), alice());
  EXPECT_EQ(missing.json(),
            parsed(R"({"httpStatusCode": 404, "errorText": "TextMessage not found"})"));
}

}  // namespace
