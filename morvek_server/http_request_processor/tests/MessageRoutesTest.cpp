/*
 * Tests the message and picture routes of the web API from two sides. The paging test calls a
 * route's handler directly with a fake HTTP request and inspects the native request it builds, so
 * defaults and odd values are visible before anything runs. The other tests send requests with
 * curl and compare the JSON or image answer with what the engine holds. All of them start from the
 * same users and rooms, and some write to the engine directly to prepare a case.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <limits>
#include <memory>

#include "Engine.h"
#include "Room.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "WebApiTestSupport.h"
#include "impl/HttpToMorvekProtocolRequestHandler.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"

namespace {

using namespace http_request_processor_impl;
using client_server_protocol::TextMessagesInRoomRequest;
using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;
using web_api_test::FakeHttpRequest;
using web_api_test::parsed;

// The cursor expected when paging backward without one: every id lies at or below it, so the page
// starts from the newest end.
constexpr qint64 kMaxInt64 = std::numeric_limits<qint64>::max();
// The limit expected when the query gives none.
constexpr qint32 kMaxInt32 = std::numeric_limits<qint32>::max();

class MessageRoutesTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
    // Carol joins no room, so alice has no private room with her; the posting failures depend on
    // that.
    addUserWithPassword(3, QStringLiteral("carol"), QStringLiteral("carol-secret"));
    addRoom(10);
    addMember(1, 10);
    addMember(2, 10);
    // The private room of alice and bob, which the routes under /users/2/ and the private room
    // picture resolve to.
    addRoom(20, RoomType::Private);
    addMember(1, 20);
    addMember(2, 20);
  }

  // Works only for users whose password is their name followed by "-secret", as in SetUp.
  static QStringList as(const QString &userName) {
    return {QStringLiteral("-H"), QStringLiteral("Authorization: ") +
                                      basicAuthorization(userName, userName + "-secret")};
  }
  // The body must not begin with "@", which curl would take as a file name. No content type is
  // given, so curl labels the body as form data, and the routes still read it as JSON.
  static QStringList post(const QByteArray &body) {
    return {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"),
            QString::fromUtf8(body)};
  }
  static QStringList method(const char *name) { return {QStringLiteral("-X"), name}; }

  // The native request that the route's handler builds for the target, as user 1.
  std::unique_ptr<client_server_protocol::Request> requestFor(HttpRequestMethod method,
                                                              const QString &target) {
    // Handlers are looked up by path alone, so the query is cut off first. The cast gives null
    // both for an unknown route and for a handler that builds no native request.
    const auto *handler = dynamic_cast<const HttpToMorvekProtocolRequestHandler *>(
        processor()->findHandler(method, target.section(QLatin1Char('?'), 0, 0)));
    // A fatal assertion cannot be used in a function that returns a value, so the code goes on
    // after a failure and the null handler is dealt with at the end.
    EXPECT_NE(handler, nullptr);
    std::unique_ptr<MorvekHttpRequestContext> context(static_cast<MorvekHttpRequestContext *>(
        processor()->httpServer()->createHttpRequestContext(new FakeHttpRequest(method, target))));
    // Takes the place of the authentication step that curl requests go through: the user is set on
    // the session, and the session is then marked as the authenticated one.
    auto *session = static_cast<MorvekHttpSession *>(context->session());
    session->setUserId(1);
    context->setAuthenticatedSession(session);
    JsonResponse result;
    return std::unique_ptr<client_server_protocol::Request>(
        handler ? handler->createRequest(context.get(), result) : nullptr);
  }

  // Stores the message directly in the engine as user 2, with no HTTP request involved. The caller
  // picks the id, so it has to be unused.
  qint64 addMessage(qint64 id, qint64 parentId, qint64 roomId = 10) {
    engine()->textMessageEngine()->createTextMessage(
        TextMessage(id, 2, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
                    QStringLiteral("m%1").arg(id), TextMessageProperties(), 1000, 1000));
    return id;
  }

  // Keeps the order of the answer. An answer without "messages", such as an error, gives an empty
  // list, so callers check the size before taking an element.
  static QList<qint64> messageIds(const CurlAnswer &answer) {
    QList<qint64> ids;
    for (const QJsonValue &message : answer.json().value(QStringLiteral("messages")).toArray()) {
      ids.append(message.toObject().value(QStringLiteral("messageId")).toInteger());
    }
    return ids;
  }

  // A 1x1 PNG.
  static QByteArray pngPicture() {
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
  }
};

TEST_F(MessageRoutesTest, PagingParametersFromTheQuery) {
  using D = TextMessagesInRoomRequest::Direction;
  struct Row {
    const char *query;
    qint64 cursor;
    qint32 limit;
    D direction;
    qint64 parent;
  };
  // A missing value and -1 both mean "not given": the limit becomes the maximum, and the cursor
  // becomes 0 forward or the maximum backward. Text that is no number gives 0 instead of the
  // default, and so does 4294967296, which is one more than 32 unsigned bits can hold. Only -1 is
  // special: a limit of 0 or -5 passes through unchanged. Direction words are case-sensitive, so
  // "BACK" pages forward, and of two cursors the first counts.
  const Row rows[] = {
      {"", 0, kMaxInt32, D::Next, 0},
      {"?direction=back", kMaxInt64, kMaxInt32, D::Previous, 0},
      {"?direction=backward&cursor=-1", kMaxInt64, kMaxInt32, D::Previous, 0},
      {"?direction=BACK", 0, kMaxInt32, D::Next, 0},
      {"?direction=forward&cursor=17&limit=5&parent=3", 17, 5, D::Next, 3},
      {"?limit=abc&cursor=abc&parent=x", 0, 0, D::Next, 0},
      {"?limit=4294967296", 0, 0, D::Next, 0},
      {"?limit=-1&cursor=-1", 0, kMaxInt32, D::Next, 0},
      {"?limit=0", 0, 0, D::Next, 0},
      {"?limit=-5&direction=back&cursor=40", 40, -5, D::Previous, 0},
      {"?cursor=1&cursor=2", 1, kMaxInt32, D::Next, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.query);
    const auto request = requestFor(HttpRequestMethod::Get,
                                    QStringLiteral("/api/v1/rooms/10/messages") + row.query);
    // Null if no request was built or it has another type. The pointer is borrowed from request,
    // which lives until the end of the iteration.
    const auto *page = dynamic_cast<const TextMessagesInRoomRequest *>(request.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->roomId(), 10);
    EXPECT_EQ(page->boundaryTextMessageId(), row.cursor);
    EXPECT_EQ(page->maxTextMessagesLimit(), row.limit);
    EXPECT_EQ(page->direction(), row.direction);
    EXPECT_EQ(page->parentTextMessageId(), row.parent);
  }
  // Comments page under the path's message, in its room; "parent" is not read.
  addMessage(70, 0);
  // The path names no room, so room 10 can only come from looking up message 70, which therefore
  // has to exist first. Had "parent=5" been read, the parent below would be 5.
  const auto comments =
      requestFor(HttpRequestMethod::Get, QStringLiteral("/api/v1/messages/70/comments?parent=5&direction=back"));
  const auto *page = dynamic_cast<const TextMessagesInRoomRequest *>(comments.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->roomId(), 10);
  EXPECT_EQ(page->parentTextMessageId(), 70);
  EXPECT_EQ(page->boundaryTextMessageId(), kMaxInt64);
  EXPECT_EQ(page->direction(), D::Previous);
}

TEST_F(MessageRoutesTest, PostPageCommentReadAndDelete) {
  const CurlAnswer posted =
      curl(QStringLiteral("/api/v1/rooms/10/messages"), post(R"({"content": "hello"})") + as("alice"));
  EXPECT_EQ(posted.json(), parsed(R"({"httpStatusCode": 200})"));
  // The answer to a post holds no message id, so the engine is asked for the newest message, and
  // its id is used in the paths that follow.
  const TextMessage created = engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(10);
  ASSERT_FALSE(created.isNull());
  EXPECT_EQ(created.text(), QStringLiteral("hello"));
  EXPECT_EQ(created.userId(), 1);
  EXPECT_EQ(created.textMarkupType(), TextMarkupType::TextPlain);
  const qint64 id = created.textMessageId();

  const CurlAnswer comment = curl(QStringLiteral("/api/v1/messages/%1/comments").arg(id),
                                  post(R"({"content": "a comment"})") + as("bob"));
  EXPECT_EQ(comment.status, 200) << comment.body.constData();

  const CurlAnswer page = curl(QStringLiteral("/api/v1/rooms/10/messages"), as("alice"));
  EXPECT_EQ(page.json().value(QStringLiteral("roomId")).toInteger(), 10);
  // The comment is in the same room but is not listed here; it shows only in the message's
  // commentCount.
  EXPECT_EQ(messageIds(page), QList<qint64>{id});
  EXPECT_EQ(page.json().value("messages").toArray().first().toObject().value("commentCount").toInt(), 1);
  const CurlAnswer comments =
      curl(QStringLiteral("/api/v1/messages/%1/comments").arg(id), as("alice"));
  EXPECT_EQ(comments.json().value(QStringLiteral("parentMessageId")).toInteger(), id);
  ASSERT_EQ(messageIds(comments).size(), 1);
  EXPECT_NE(messageIds(comments).first(), id);

  EXPECT_EQ(curl(QStringLiteral("/api/v1/messages/%1/read").arg(id), method("POST") + as("bob")).json(),
            parsed(R"({"httpStatusCode": 200})"));
  // Deleting somebody else's message is refused by the native handler.
  const CurlAnswer foreign =
      curl(QStringLiteral("/api/v1/messages/%1").arg(id), method("DELETE") + as("bob"));
  EXPECT_NE(foreign.status, 200);
  EXPECT_FALSE(engine()->textMessageEngine()->textMessageByTextMessageId(id).isNull());
  EXPECT_EQ(curl(QStringLiteral("/api/v1/messages/%1").arg(id), method("DELETE") + as("alice")).json(),
            parsed(R"({"httpStatusCode": 200})"));
  EXPECT_TRUE(engine()->textMessageEngine()->textMessageByTextMessageId(id).isNull());
}

TEST_F(MessageRoutesTest, PostingFailures) {
  struct Row {
    QString target;
    QByteArray body;
    int status;
    // Only the beginning is compared, because the parser's own description follows "JSON Parse
    // Error: ".
    QString errorTextStart;
  };
  // Each row fails at a different step: finding the private room, parsing the body, converting an
  // id that has 20 digits where 64 bits hold at most 19, and creating the native handler.
  const Row rows[] = {
      // The private room is looked up before the body is read.
      {QStringLiteral("/api/v1/users/3/messages"), "not json", 400,
       QStringLiteral("Private Room not found")},
      {QStringLiteral("/api/v1/rooms/10/messages"), "", 400, QStringLiteral("JSON Parse Error: ")},
      {QStringLiteral("/api/v1/rooms/99999999999999999999/messages"), "{}", 500,
       QStringLiteral("Cannot create Request for /api/v1/rooms/99999999999999999999/messages")},
      // A parent that does not exist sends room 0, which the native layer refuses.
      {QStringLiteral("/api/v1/messages/4242/comments"), R"({"content": "x"})", 500,
       QStringLiteral("Cannot create RequestHandler for CreateTextMessageRequest")},
  };
  // Taken before the loop and compared after it, so a row that reports an error but still stores a
  // message is caught.
  const qint64 before = engine()->textMessageEngine()->textMessageCount();
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    const CurlAnswer answer = curl(row.target, post(row.body) + as("alice"));
    EXPECT_EQ(answer.status, row.status) << answer.body.constData();
    EXPECT_TRUE(answer.json().value(QStringLiteral("errorText")).toString().startsWith(row.errorTextStart))
        << answer.body.constData();
  }
  EXPECT_EQ(engine()->textMessageEngine()->textMessageCount(), before);

  // The counterpart of the first row: user 2 shares private room 20 with alice, so the same kind
  // of path succeeds and the message lands there.
  const CurlAnswer toBob =
      curl(QStringLiteral("/api/v1/users/2/messages"), post(R"({"content": "psst"})") + as("alice"));
  EXPECT_EQ(toBob.status, 200) << toBob.body.constData();
  EXPECT_EQ(engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(20).text(),
            QStringLiteral("psst"));
}

TEST_F(MessageRoutesTest, UserAndPrivateRoomPictures) {
  const QByteArray noPicture = R"({"httpStatusCode": 404})";
  EXPECT_EQ(curl(QStringLiteral("/api/v1/users/2/avatar.jpg"), as("alice")).json(), parsed(noPicture));
  // Only the other member's picture stands for a private room.
  engine()->userPictureEngine()->createOrUpdateUserPicture(1, pngPicture(), UserPictureProperties());
  // Alice has a picture by now but bob has none, so a route that picked the asking user's picture
  // would answer with an image here.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/rooms/20/avatar.jpg"), as("alice")).json(), parsed(noPicture));
  engine()->userPictureEngine()->createOrUpdateUserPicture(2, pngPicture(), UserPictureProperties());
  // The routes serve the engine's thumbnail as JPEG, not the PNG that was stored, so the thumbnail
  // is what the body is compared with.
  const QByteArray thumbnail = engine()->userPictureEngine()->userPictureThumbnail(2);
  // Without this check an empty thumbnail would match an empty body and the comparison would prove
  // nothing.
  ASSERT_FALSE(thumbnail.isEmpty());
  for (const QString &target :
       {QStringLiteral("/api/v1/users/2/avatar.jpg"), QStringLiteral("/api/v1/rooms/20/avatar.jpg")}) {
    SCOPED_TRACE(target.toStdString());
    const CurlAnswer picture = curl(target, as("alice"));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/jpeg");
    EXPECT_EQ(picture.header("Content-Disposition"), "inline; filename=\"avatar.jpg\"");
    EXPECT_EQ(picture.body, thumbnail);
  }
  // A public room has no picture here.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/rooms/10/avatar.jpg"), as("alice")).json(), parsed(noPicture));
}

}  // namespace
