/*
 * Checks that a ping is answered with its own id and stamp plus the server's time, and that the
 * round trip it reports is recorded in the session behind the connection. The handler is given
 * only a connection id and must find the session through it.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "RequestHandlerTestSupport.h"
#include "UtcClock.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "impl/TcpPingRequestHandler.h"

using namespace client_server_protocol;
using network_message_processor_impl::TcpPingRequestHandler;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

using TcpPingRequestHandlerTest = ServerTestFixture;

TEST_F(TcpPingRequestHandlerTest, EchoesTheStampAndRecordsTheRoundTripOfASession) {
  // Stops the clock at 123456, so the server time in the response can be compared exactly.
  FixedUtcClock clock(123456);
  UserSession *session = createUserSession(2);
  TcpConnection *loggedIn = openConnection(session->userSessionId());
  TcpConnection *anonymous = openConnection();
  // The rows share one session, so their order matters: its list stays empty until the last row
  // adds 35.
  const struct {
    const char *name;
    QByteArray connectionId;
    QList<qint16> pingTimesAfter;
  } cases[] = {
      {"before login", anonymous->id(), {}},
      {"no connection", QByteArray(), {}},
      {"logged in", loggedIn->id(), {35}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run(createHandler<TcpPingRequestHandler>(TcpPingRequest(7, 99, 35), server(), -1,
                                                        c.connectionId));
    ASSERT_NE(run.response<TcpPingResponse>(), nullptr);
    EXPECT_EQ(*run.response<TcpPingResponse>(), TcpPingResponse(7, 99, 123456));
    EXPECT_EQ(session->pingTimes().times(),
              c.pingTimesAfter);
  }
}

TEST_F(TcpPingRequestHandlerTest, ASessionThatIsGoneIsLoggedByItsHashOnly) {
  const QByteArray sessionId = QByteArray::fromHex(
      "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  // No session was created with this id, so the connection leads to one that cannot be found.
  TcpConnection *connection = openConnection(sessionId);
  LogCapture log;
  HandlerRun run(createHandler<TcpPingRequestHandler>(TcpPingRequest(7, 99, 35), server(), -1,
                                                      connection->id()));
  EXPECT_NE(run.response<TcpPingResponse>(), nullptr);
  // The first 16 bytes of the id's SHA-1, from: echo -n <id> | xxd -r -p | sha1sum
  EXPECT_EQ(log.texts(QtCriticalMsg),
            QStringList{"UserSession not found by userSessionId= "
                        "4841e809a5371006f610f3679f140f4e"});
  // Covers the log texts of all levels and looks for the id as hex, as Base64 and as raw
  // characters.
  const QString everything = log.texts().join(u'\n');
  EXPECT_FALSE(everything.contains(QString::fromLatin1(sessionId.toHex()), Qt::CaseInsensitive));
  EXPECT_FALSE(everything.contains(QString::fromLatin1(sessionId.toBase64())));
  EXPECT_FALSE(everything.contains(QString::fromLatin1(sessionId)));
}

}  // namespace
