/*
 * Checks how an HTTP request is turned into a native protocol request and how the native answer
 * comes back as an HTTP status and JSON body. A scripted handler supplies the request, the bridge
 * finds and runs a native handler for it, and a normal response reaches writeResponse while
 * failures are answered by the bridge itself. The tests tell the two apart through two counters,
 * one for calls of writeResponse and one for the context's responseReady signal. Contexts are
 * created by the fixture and deleted by the test, after the answer has been read from them. The
 * last test checks the JSON body format on its own, against literal JSON.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <functional>

#include "HttpResponse.h"
#include "LogCapture.h"
#include "RequestHandler.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "WebApiTestSupport.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "impl/CreateTextMessageRoutine.h"
#include "impl/HttpRoute.h"
#include "impl/HttpToMorvekProtocolRequestHandler.h"
#include "impl/HttpToMorvekProtocolRequestRoutine.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"
#include "impl/Utils.h"

namespace {

using namespace http_request_processor_impl;
using client_server_protocol::Request;
using client_server_protocol::Response;
using web_api_test::FakeHttpRequest;
using web_api_test::parsed;

// A bridged route whose request the test supplies; records what reaches writeResponse.
class ScriptedHandler : public HttpToMorvekProtocolRequestHandler {
 public:
  const HttpRoute &route() const override {
    // The route is a function-local static, so the returned reference stays valid after the call.
    static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/test$"));
    return kRoute;
  }
  Request *createRequest(MorvekHttpRequestContext *context, JsonResponse &result) const override {
    // With no function set this returns null and leaves result untouched, which is how the "no
    // request" row gets the default 500 answer.
    return makeRequest ? makeRequest(context, result) : nullptr;
  }
  void writeResponse(MorvekHttpRequestContext *context, const Response &response) const override {
    // The count is raised before the answer is sent, so a slot run by responseReady already sees
    // it.
    ++written;
    lastWrittenType = response.type();
    JsonResponse(QJsonObject{{QStringLiteral("written"), true}}).send(context->response());
  }

  std::function<Request *(MorvekHttpRequestContext *, JsonResponse &)> makeRequest;
  // Mutable because writeResponse is const in the interface and still has to record its calls.
  mutable int written = 0;
  mutable client_server_protocol::NetworkMessageType lastWrittenType;
};

// A native handler that answers with an error whatever it is asked.
class ErrorAnswerHandler : public RequestHandler {
 public:
  // Gives a response that exists but carries an error. The error's text turns up after "Request
  // Error: " in the 400 answer.
  Response *handle() override {
    return new client_server_protocol::CreateTextMessageResponse(
        7, client_server_protocol::ResponseError(QStringLiteral("Room is archived")));
  }
};

// Runs the given native handler in place of the one the factories would make: a broken one
// (the base answers null), or one with a scripted answer.
class GivenHandlerRoutine : public HttpToMorvekProtocolRequestRoutine {
 public:
  GivenHandlerRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                      MorvekHttpRequestContext *context, RequestHandler *nativeHandler)
      : HttpToMorvekProtocolRequestRoutine(handler, context), m_nativeHandler(nativeHandler) {}
  void start() override {
    // The type is fixed to TcpPingRequest whatever handler was given, so that is the name an error
    // text shows, as in "No response from RequestHandler for TcpPingRequest".
    runNativeHandler(m_nativeHandler, client_server_protocol::NetworkMessageType::TcpPingRequest);
  }

 private:
  // A plain pointer that this class does not delete; start passes it on to runNativeHandler.
  RequestHandler *m_nativeHandler;
};

// Holds the scripted handler and the counter of ready answers. GoogleTest builds a new fixture for
// each test, so both start fresh there, but a test that loops over rows has to reset them between
// rows, which handleAs does.
class BridgeTest : public web_api_test::WebApiFixture {
 protected:
  // The base sets up first, since the users and the room are added to what it creates. User 2 is a
  // member of room 10 and user 1 is not; room 99, used further down, is not added here.
  void SetUp() override {
    WebApiFixture::SetUp();
    addUser(1, true);
    addUser(2);
    addRoom(10);
    addMember(2, 10);
  }

  // A context as the server core announces it; authenticated as the user unless -1.
  MorvekHttpRequestContext *newContext(qint64 userId) {
    // The cast is unchecked and relies on the server core creating contexts of this type. The path
    // /test reappears in the text "Cannot create Request for /test".
    auto *context = static_cast<MorvekHttpRequestContext *>(
        processor()->httpServer()->createHttpRequestContext(
            new FakeHttpRequest(HttpRequestMethod::Get, QStringLiteral("/test"))));
    // The counter adds up over contexts and is not reset here. Tests that call newContext directly
    // rely on it starting at 0.
    QObject::connect(context, &HttpRequestContext::responseReady, [this] { ++m_ready; });
    // With -1 no authenticated session is set, which sends the request down the pre-login way.
    // Otherwise the context's own session gets its user id first and is then set as the
    // authenticated one.
    if (userId != -1) {
      auto *session = static_cast<MorvekHttpSession *>(context->session());
      session->setUserId(userId);
      context->setAuthenticatedSession(session);
    }
    return context;
  }

  // A fresh request through the scripted route; the caller deletes the context.
  MorvekHttpRequestContext *handleAs(
      qint64 userId,
      const std::function<Request *(MorvekHttpRequestContext *, JsonResponse &)> &makeRequest) {
    // The script and both counters are set before the handler runs, because the answer may already
    // be there when handle returns.
    m_handler.makeRequest = makeRequest;
    m_handler.written = 0;
    m_ready = 0;
    MorvekHttpRequestContext *context = newContext(userId);
    m_handler.handle(context);
    return context;
  }

  // The answer sent through the context: its status and JSON body.
  static std::pair<int, QJsonObject> answerOf(MorvekHttpRequestContext *context) {
    // The cast gives null for a body that is missing or is not a QBuffer, and the result is then
    // an empty object. Text that is not JSON ends as an empty object too. data() returns the whole
    // buffer whatever its read position.
    const auto *body = qobject_cast<QBuffer *>(context->response()->body());
    return {context->response()->statusCode().value(),
            body ? QJsonDocument::fromJson(body->data()).object() : QJsonObject()};
  }

  // The expected body is built by JsonResponse itself, so these comparisons don't prove its
  // format; JsonResponseTest does that with literal JSON.
  static std::pair<int, QJsonObject> failure(int status, const QString &text) {
    return {status, JsonResponse(status, text).toJsonObject()};
  }

  ScriptedHandler m_handler;
  int m_ready = 0;
};

TEST_F(BridgeTest, RefusedAndFailedRequestsAreAnsweredWithoutWriteResponse) {
  struct Row {
    const char *name;
    qint64 userId;
    std::function<Request *(MorvekHttpRequestContext *, JsonResponse &)> makeRequest;
    std::pair<int, QJsonObject> answer;
    // Beginnings of lines expected in the critical log; an empty list checks nothing.
    QStringList criticalLines;
  };
  const Row rows[] = {
      {"no request", 2, nullptr,
       failure(500, QStringLiteral("Cannot create Request for /test")), {}},
      {"no request, own answer", 2,
       [](MorvekHttpRequestContext *, JsonResponse &result) -> Request * {
         // Filling result and returning null replaces the default 500 with the handler's own
         // answer, here a 400.
         result = JsonResponse::badRequest(QStringLiteral("JSON Parse Error: x"));
         return nullptr;
       },
       failure(400, QStringLiteral("JSON Parse Error: x")), {}},
      {"permission refused", 2,
       [](MorvekHttpRequestContext *, JsonResponse &) -> Request * {
         // User 2 sends a renewal that names 1, and the permission check refuses it. The client
         // gets a 500 saying that no RequestHandler could be created, while the refusal itself is
         // found only in the log.
         return new client_server_protocol::RenewWebApiAccessTokenRequest(
             Request::generateRequestId(), 1, 0);
       },
       failure(500,
               QStringLiteral("Cannot create RequestHandler for RenewWebApiAccessTokenRequest")),
       {QStringLiteral("Permission denied for \"RenewWebApiAccessTokenRequest\" ;")}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    test_support::LogCapture log;
    MorvekHttpRequestContext *context = handleAs(row.userId, row.makeRequest);
    // The answer may come after handle has returned, so the test waits. Exactly 1 is asked for: a
    // second signal before the check would make it fail.
    ASSERT_TRUE(test_support::waitUntil([&] { return m_ready == 1; }));
    EXPECT_EQ(answerOf(context), row.answer);
    EXPECT_EQ(m_handler.written, 0);
    for (const QString &line : row.criticalLines) {
      const QStringList critical = log.texts(QtCriticalMsg);
      // Compared by beginning, since the logged line may go on after the part given in the row.
      EXPECT_TRUE(std::any_of(critical.begin(), critical.end(),
                              [&](const QString &text) { return text.startsWith(line); }))
          << critical.join(QLatin1Char('\n')).toStdString();
    }
    delete context;
  }
}

TEST_F(BridgeTest, AnswersFromTheNativeHandlerReachWriteResponse) {
  struct Row {
    const char *name;
    qint64 userId;
    std::function<Request *(MorvekHttpRequestContext *, JsonResponse &)> makeRequest;
    client_server_protocol::NetworkMessageType responseType;
  };
  const Row rows[] = {
      // Not authenticated: the pre-login factory, no permission check.
      {"anonymous", -1,
       [](MorvekHttpRequestContext *, JsonResponse &) -> Request * {
         return new client_server_protocol::TcpPingRequest(Request::generateRequestId(), 0, 0);
       },
       client_server_protocol::NetworkMessageType::TcpPingResponse},
      {"permitted", 1,
       [](MorvekHttpRequestContext *, JsonResponse &) -> Request * {
         return new client_server_protocol::RenewWebApiAccessTokenRequest(
             Request::generateRequestId(), 2, 0);
       },
       client_server_protocol::NetworkMessageType::RenewWebApiAccessTokenResponse},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    test_support::LogCapture log;
    MorvekHttpRequestContext *context = handleAs(row.userId, row.makeRequest);
    // Both answer inside their start: the answer is there before handle returns.
    EXPECT_EQ(m_ready, 1);
    EXPECT_EQ(m_handler.written, 1);
    EXPECT_EQ(m_handler.lastWrittenType, row.responseType);
    // The handler sent only "written"; JsonResponse added the status to the body.
    EXPECT_EQ(answerOf(context).second,
              parsed(R"({"written": true, "httpStatusCode": 200})"));
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty()) << log.texts().join('\n').toStdString();
    delete context;
  }
}

// A response that carries an error does not reach writeResponse. The routine turns it into a 400
// before start returns, which is why nothing is waited for here.
TEST_F(BridgeTest, NativeErrorGives400WithItsText) {
  MorvekHttpRequestContext *context = newContext(2);
  (new GivenHandlerRoutine(&m_handler, context, new ErrorAnswerHandler()))->start();
  EXPECT_EQ(m_ready, 1);
  EXPECT_EQ(answerOf(context), failure(400, QStringLiteral("Request Error: Room is archived")));
  EXPECT_EQ(m_handler.written, 0);
  delete context;
}

TEST_F(BridgeTest, NativeHandlerWithoutResponseGives500AndLeavesNothingBehind) {
  test_support::LogCapture log;
  MorvekHttpRequestContext *context = newContext(2);
  // QPointer turns null when its object is destroyed, so the check near the end can tell that the
  // routine has deleted itself.
  QPointer<QObject> routine = new GivenHandlerRoutine(&m_handler, context, new RequestHandler());
  static_cast<GivenHandlerRoutine *>(routine.data())->start();
  // The handler is gone once its deferred deletion has run.
  ASSERT_TRUE(test_support::waitUntil([&] {
    // Qt holds back deferred deletions until control returns to the event loop level that asked
    // for them, which does not happen inside a test body. They are therefore sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_ready == 1;
  }));
  EXPECT_EQ(answerOf(context),
            failure(500, QStringLiteral("No response from RequestHandler for TcpPingRequest")));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("response == nullptr")));
  // A second pass, for a deletion that was posted while the answer was being made.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(routine.isNull());
  EXPECT_EQ(m_handler.written, 0);
  delete context;
}

TEST_F(BridgeTest, CreateTextMessageRoutineMakesAPlainTopLevelMessageOrReportsTheError) {
  // Room 10 has user 2 as a member and gives the success case; room 99 gives the refusal.
  for (const qint64 roomId : {qint64(10), qint64(99)}) {
    SCOPED_TRACE(roomId);
    MorvekHttpRequestContext *context = newContext(2);
    auto *routine =
        new CreateTextMessageRoutine(&m_handler, context, roomId, QStringLiteral("hello"));
    int finished = 0;
    QList<JsonResponse> errors;
    // The slots are connected before start, so a signal sent from inside start is not missed.
    QObject::connect(routine, &CreateEntityRoutine::finished, [&] { ++finished; });
    QObject::connect(routine, &CreateEntityRoutine::errorOccured,
                     [&](const JsonResponse &error) { errors.append(error); });
    qint64 createdId = -1;
    // The id is read while the signal is being delivered, when the routine surely still exists.
    // After the deferred deletions below it may be gone.
    QObject::connect(routine, &CreateEntityRoutine::finished,
                     [&] { createdId = routine->createdTextMessageId(); });
    routine->start();
    ASSERT_TRUE(test_support::waitUntil([&] { return finished + errors.size() > 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The routine reports through its signals only and leaves the HTTP answer to its caller, so
    // the context must not have become ready in either case.
    EXPECT_EQ(m_ready, 0);
    if (roomId == 10) {
      EXPECT_EQ(finished, 1);
      EXPECT_TRUE(errors.isEmpty());
      const TextMessage stored =
          engine()->textMessageEngine()->textMessageByTextMessageId(createdId);
      EXPECT_EQ(stored.roomId(), 10);
      EXPECT_EQ(stored.userId(), 2);
      EXPECT_EQ(stored.text(), QStringLiteral("hello"));
      EXPECT_EQ(stored.parentTextMessageId(), 0);
      EXPECT_EQ(stored.textMessageType(), TextMessageType::Regular);
      EXPECT_EQ(stored.textMarkupType(), TextMarkupType::TextPlain);
    } else {
      EXPECT_EQ(finished, 0);
      ASSERT_EQ(errors.size(), 1);
      // Not a member of a room that does not exist: refused by the permission check.
      EXPECT_EQ(errors.first().status().value(), 500);
      EXPECT_EQ(errors.first().errorText(),
                QStringLiteral("Cannot create RequestHandler for CreateTextMessageRequest"));
    }
    delete context;
  }
}

TEST(JsonResponseTest, BodyRepeatsTheStatusAndCarriesTheTextOnlyWhenGiven) {
  // The payload brings its own httpStatusCode of 7, to show that the real status replaces it: the
  // row expects 200.
  const QJsonObject payload{{QStringLiteral("rooms"), QJsonArray{1}},
                            {QStringLiteral("httpStatusCode"), 7}};
  struct Row {
    JsonResponse response;
    int status;
    QJsonObject body;
  };
  const Row rows[] = {
      {JsonResponse(), 200, parsed(R"({"httpStatusCode": 200})")},
      {JsonResponse(payload), 200, parsed(R"({"rooms": [1], "httpStatusCode": 200})")},
      {JsonResponse::notFound(QString()), 404, parsed(R"({"httpStatusCode": 404})")},
      {JsonResponse::notFound(QStringLiteral("gone")), 404,
       parsed(R"({"errorText": "gone", "httpStatusCode": 404})")},
      {JsonResponse::internalServerError(QStringLiteral("x")), 500,
       parsed(R"({"errorText": "x", "httpStatusCode": 500})")},
      {JsonResponse::fromResponseError(client_server_protocol::ResponseError(QStringLiteral("no"))),
       400, parsed(R"({"errorText": "Request Error: no", "httpStatusCode": 400})")},
  };
  for (const Row &row : rows) {
    // A context without a server or a request is enough here, since only its response is used.
    HttpRequestContext context(nullptr, nullptr);
    row.response.send(context.response());
    EXPECT_EQ(context.response()->statusCode().value(), row.status);
    const QByteArray sent = qobject_cast<QBuffer *>(context.response()->body())->data();
    EXPECT_EQ(QJsonDocument::fromJson(sent).object(), row.body) << sent.constData();
    // Parsing hides the layout, so the raw bytes are searched for a line break and four spaces
    // before the key.
    EXPECT_TRUE(sent.contains("\n    \"httpStatusCode\"")) << "indented";
    EXPECT_EQ(row.response.isOk(), row.status == 200);
  }
}

}  // namespace
