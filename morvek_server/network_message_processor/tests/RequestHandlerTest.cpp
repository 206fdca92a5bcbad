/*
 * Checks the life cycle of a request handler: finding its connection and session, handing over its
 * response, and deleting itself afterwards. Small handlers that answer late or with null drive the
 * base class, while a response that counts its instances shows who frees it. Deletion is deferred,
 * so the tests run the pending deletes before expecting a handler to be gone.
 */
#include <gmock/gmock.h>

#include <QPointer>

#include "LogCapture.h"
#include "NetworkMessageProcessor.h"
#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"

using namespace client_server_protocol;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

// Counts its instances, so a test sees whether a response was freed.
class CountedResponse : public TcpPingResponse {
 public:
  CountedResponse() { ++s_alive; }
  // Copies must count as well, because their destructor decrements; otherwise one copy would leave
  // the counter at -1.
  CountedResponse(const CountedResponse &other) : TcpPingResponse(other) { ++s_alive; }
  ~CountedResponse() override { --s_alive; }
  static inline int s_alive = 0;
};

// Answers when told to, as an asynchronous handler does.
class LateHandler : public RequestHandler {
 public:
  // Starting does nothing, so the handler stays alive until the test calls answer().
  void startAndDeleteLater() override {}
  void answer() { finalize(new CountedResponse()); }
};

class NullHandler : public RequestHandler {
 public:
  Response *handle() override { return nullptr; }
};

using RequestHandlerTest = ServerTestFixture;

TEST_F(RequestHandlerTest, ConnectionAndSessionAreLookedUpByIdEachTime) {
  UserSession *session = createUserSession(2);
  const QByteArray sessionId = session->userSessionId();
  TcpConnection *connection = openConnection(sessionId);
  // On the stack, so answer() must not be called here: finalizing schedules a delete of the
  // handler.
  LateHandler handler;
  handler.setContext(2, server(), connection->id(), sessionId);
  EXPECT_EQ(handler.tcpConnection(), connection);
  EXPECT_EQ(handler.userSession(), session);
  handler.sendToClient(ServerErrorEvent(QStringLiteral("note")));
  ASSERT_NE(onlySentTo<ServerErrorEvent>(connection), nullptr);

  delete connection;
  delete session;
  EXPECT_EQ(handler.tcpConnection(), nullptr);
  EXPECT_EQ(handler.userSession(), nullptr);
  // Nothing to check but that sending without a connection returns normally.
  handler.sendToClient(ServerErrorEvent(QStringLiteral("nobody")));

  // Handlers of the web API and before login have neither.
  handler.setContext(-1, server(), QByteArray(), QByteArray());
  EXPECT_EQ(handler.tcpConnection(), nullptr);
  EXPECT_EQ(handler.userSession(), nullptr);
}

TEST_F(RequestHandlerTest, FinalizeHandsOverOnceAndDeletesOnlyOnTheNextTurn) {
  QPointer<LateHandler> handler = new LateHandler();
  HandlerRun run(handler);
  handler->answer();
  ASSERT_EQ(run.responses().size(), 1);
  // The one living response is owned by run, which took it from the signal.
  EXPECT_EQ(CountedResponse::s_alive, 1);
  EXPECT_FALSE(handler.isNull());
  processDeferredDeletes();
  EXPECT_TRUE(handler.isNull());
}

TEST_F(RequestHandlerTest, NothingToAnswerIsLoggedAndStillDeletes) {
  const struct {
    const char *name;
    RequestHandler *handler;
    QStringList critical;
  } cases[] = {
      {"no override", new RequestHandler(), {"Not implemented", "response == nullptr"}},
      {"null from handle", new NullHandler(), {"response == nullptr"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<RequestHandler> handler = c.handler;
    // Must exist before run, whose constructor starts the handler and so triggers the logging.
    LogCapture log;
    HandlerRun run(handler);
    EXPECT_TRUE(run.responses().isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), c.critical);
    processDeferredDeletes();
    EXPECT_TRUE(handler.isNull());
  }
}

TEST_F(RequestHandlerTest, AResponseReadyAfterItsConnectionClosedIsFreed) {
  UserSession *session = createUserSession(2);
  TcpConnection *connection = openConnection(session->userSessionId());
  auto *handler = new LateHandler();
  handler->setContext(2, server(), connection->id(), session->userSessionId());
  // With the connection as receiver, Qt drops this link when the connection is destroyed, so the
  // later answer reaches nobody and the handler has to free the response itself.
  QObject::connect(handler, &RequestHandler::responseCreated, connection,
                   &TcpConnection::sendToClientWithDeletion);
  handler->startAndDeleteLater();
  delete connection;
  handler->answer();
  EXPECT_EQ(CountedResponse::s_alive, 0);
  processDeferredDeletes();
}

}  // namespace
