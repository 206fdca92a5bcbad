/*
 * Hands messages directly to a NetworkMessageProcessor, together with the connection they claim to
 * come from, and checks what is sent back, relayed, logged and counted. The tests follow a message
 * through the login check, the permission check and the handler, and look at how a refusal at each
 * point is reported. What was sent to a connection accumulates, and the helpers expect a single
 * message, so sent messages and log must be cleared between two steps on the same connection.
 * Sessions are created first, since a connection is bound to one by its id.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "LogCapture.h"
#include "NetworkMessageProcessor.h"
#include "NetworkMessageStatistician.h"
#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "StorageImpl.h"
#include "TypingStateBroadcast.h"
#include "UserSessionExpirer.h"
#include "UtcClock.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/SimulateServerCrashResponse.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/ping/UdpPingResponse.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "invitations/SendInviteRequest.h"
#include "room/DeleteRoomRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"
#include "user/create/CreateUserRequest.h"
#include "user_session/UserSessionInfosRequest.h"
#include "video/CameraSnapshotBroadcast.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

// A plain user without admin rights, whom the expected log lines call 'user2'.
constexpr qint64 kProcessorUser = 2;

class NetworkMessageProcessorTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // Null for the parent, so TearDown has to delete the processor.
    m_processor = new NetworkMessageProcessor(server(), nullptr);
    addUser(kProcessorUser);
  }

  void TearDown() override {
    // Deleted ahead of the base TearDown, while the server that it was built with is still there.
    delete m_processor;
    ServerTestFixture::TearDown();
  }

  QString explanationSentTo(TcpConnection *connection) {
    const auto *event = onlySentTo<ServerErrorEvent>(connection);
    // A placeholder instead of a null dereference: when there is not exactly one event, the
    // caller's comparison fails and prints this text.
    return event == nullptr ? QStringLiteral("<no single ServerErrorEvent>") : event->explanation();
  }

  NetworkMessageProcessor *m_processor = nullptr;
};

TEST_F(NetworkMessageProcessorTest, PingIsAnsweredBeforeAndAfterLoginWithoutRestartingExpiry) {
  // Time stands still unless a test sets it, so the server times in the answers and the session's
  // last activity can be compared exactly.
  FixedUtcClock clock(1000);
  TcpConnection *connection = openConnection();
  ASSERT_NE(connection, nullptr);

  m_processor->onNetworkMessage(TcpPingRequest(5, 777, 40), connection);
  const auto *before = onlySentTo<TcpPingResponse>(connection);
  ASSERT_NE(before, nullptr);
  // The answer repeats the request id 5 and the 777, and adds the clock's 1000; the 40 is not sent
  // back.
  EXPECT_EQ(*before, TcpPingResponse(5, 777, 1000));

  // Created while the clock still shows 1000, which becomes the session's last activity.
  UserSession *session = createUserSession(kProcessorUser);
  // A new connection, bound to the session, so the answer to the first ping does not count among
  // its sent messages.
  connection = openConnection(session->userSessionId());
  clock.set(2000);
  m_processor->onNetworkMessage(TcpPingRequest(6, 778, 41), connection);
  const auto *after = onlySentTo<TcpPingResponse>(connection);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(*after, TcpPingResponse(6, 778, 2000));
  // Just the 41: the 40 came before login, when there was no session to record it in.
  EXPECT_EQ(session->pingTimes().times(),
            QList<qint16>{41});
  // The ping was handled at 2000, yet the activity still stands at 1000. Otherwise a client that
  // only pings would keep its session from expiring.
  EXPECT_EQ(session->userSessionExpirer()->lastActivityUtcInMillis(), 1000);

  // Any other message of the logged-in connection is activity, also one without a handler.
  clock.set(3000);
  m_processor->onNetworkMessage(SendInviteRequest(), connection);
  // The invite ends without a handler, so activity has to be noted independently of whether one is
  // found.
  EXPECT_EQ(session->userSessionExpirer()->lastActivityUtcInMillis(), 3000);
}

TEST_F(NetworkMessageProcessorTest, OtherMessagesBeforeLoginGetTheLoginEventNotTheirResponse) {
  TcpConnection *neverLoggedIn = openConnection();
  // Bound once, but the session has ended since.
  TcpConnection *sessionEnded = openConnection("ended session id");
  ASSERT_NE(sessionEnded, nullptr);
  // This request has a response class of its own, but before login the refusal comes as a
  // ServerErrorEvent that quotes the request.
  const DeleteRoomRequest request(8, 11);
  // A connection with an id of no existing session is treated just like one that never had an id.
  for (TcpConnection *connection : {neverLoggedIn, sessionEnded}) {
    m_processor->onNetworkMessage(request, connection);
    EXPECT_EQ(explanationSentTo(connection),
              "You need to login first to perform this action: " + request.toString());
  }
}

TEST_F(NetworkMessageProcessorTest, AdminRequestOfAPlainUserIsRefusedWithResponseOrEvent) {
  UserSession *session = createUserSession(kProcessorUser);
  TcpConnection *connection = openConnection(session->userSessionId());
  const QString text = QStringLiteral("Permission denied: Admin rights required.");

  // Captured only from here on, because the log is compared as a whole and lines from setting up
  // the session would not match.
  LogCapture log;
  // A refused request for which an error response can be made gets that response, with its own
  // request id 9, so the client can match it.
  m_processor->onNetworkMessage(SimulateServerCrashRequest(9, 0), connection);
  const auto *response = onlySentTo<SimulateServerCrashResponse>(connection);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->requestId(), 9);
  EXPECT_EQ(response->error(), ResponseError(text));
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{"Permission denied, operation 'SimulateServerCrashRequest', user 'user2', "
                        "denial reason: 'Admin rights required'"});

  // Both are needed: onlySentTo looks for a single message, and the expected log holds one line.
  clearSent();
  log.clear();
  // Here the same refusal text arrives as a ServerErrorEvent instead of a response.
  m_processor->onNetworkMessage(CreateUserRequest(), connection);
  EXPECT_EQ(explanationSentTo(connection), text);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{"Permission denied, operation 'CreateUserRequest', user 'user2', "
                        "denial reason: 'Admin rights required'"});
}

TEST_F(NetworkMessageProcessorTest, RefusalsWithoutAReasonOrUserAreLoggedAsSuch) {
  // A session whose user record is gone, asking for another user's sessions.
  UserSession *session = createUserSession(99);
  TcpConnection *connection = openConnection(session->userSessionId());
  LogCapture log;
  // User 99 asks for the sessions of user 2. No reason is given for this refusal, so the client's
  // text ends after "denied", while the log states 'Not specified' and an empty user name.
  m_processor->onNetworkMessage(UserSessionInfosRequest(3, kProcessorUser), connection);
  EXPECT_EQ(explanationSentTo(connection), "Permission denied.");
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{"Permission denied, operation 'UserSessionInfosRequest', user '', "
                        "denial reason: 'Not specified'"});
}

TEST_F(NetworkMessageProcessorTest, WhatPassesButHasNoHandlerIsAnUnhandledCase) {
  UserSession *session = createUserSession(kProcessorUser);
  TcpConnection *connection = openConnection(session->userSessionId());
  m_processor->onNetworkMessage(SendInviteRequest(), connection);
  // The text differs from "Permission denied", which shows that the message got past the login and
  // permission checks and failed only for want of a handler.
  EXPECT_EQ(explanationSentTo(connection), "Unhandled case: 248");
}

TEST_F(NetworkMessageProcessorTest, UdpPingOverTcpAndUnexpectedMessagesAreRefused) {
  UserSession *session = createUserSession(kProcessorUser);
  TcpConnection *connection = openConnection(session->userSessionId());
  LogCapture log;
  // A request that belongs to the other transport: the logged-in user does not help, and the
  // refusal comes as the matching response with request id 4.
  m_processor->onNetworkMessage(UdpPingRequest(4), connection);
  const auto *response = onlySentTo<UdpPingResponse>(connection);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->requestId(), 4);
  EXPECT_EQ(response->error(), ResponseError("Permission denied: Unsupported Protocol."));

  clearSent();
  // A message that a server sends to clients, not the reverse. It is kept in a variable because
  // the expected explanation contains its toString().
  const LoginResponse unexpected;
  m_processor->onNetworkMessage(unexpected, connection);
  EXPECT_EQ(explanationSentTo(connection), "Permission denied: PermissionManager: Unexpected "
                                           "NetworkMessage: " + unexpected.toString() + ".");
}

TEST_F(NetworkMessageProcessorTest, BroadcastsAreRelayedOnlyForTheSendersOwnUser) {
  // User 2 sends from one of two sessions; 3 shares the room, 4 does not.
  addUser(3);
  addUser(4);
  addRoom(11);
  addMember(kProcessorUser, 11);
  addMember(3, 11);
  // Two sessions of the same user, to tell apart what is withheld from the sending connection and
  // what from the sending user.
  TcpConnection *sender = openConnection(createUserSession(kProcessorUser)->userSessionId());
  TcpConnection *senderElsewhere =
      openConnection(createUserSession(kProcessorUser)->userSessionId());
  TcpConnection *member = openConnection(createUserSession(3)->userSessionId());
  TcpConnection *stranger = openConnection(createUserSession(4)->userSessionId());
  // The logins' own announcements (presence, session infos) go out on the next turn.
  QCoreApplication::processEvents();
  clearSent();
  // Lists the type numbers of what a connection got, so one comparison checks kind, number and
  // order. In this test 51 stands for the camera picture and 52 for the typing state.
  const auto received = [&](TcpConnection *connection) {
    QList<int> types;
    for (const auto &message : sentTo(connection)) {
      types.append(message->type().toInt());
    }
    return types;
  };

  // The picture names no room: it goes to users who share one with the sender, and also back to
  // the sending connection.
  m_processor->onNetworkMessage(CameraSnapshotBroadcast(kProcessorUser, "picture"), sender);
  EXPECT_EQ(received(sender), QList<int>{51});
  EXPECT_EQ(received(senderElsewhere), QList<int>{51});
  EXPECT_EQ(received(member), QList<int>{51});
  EXPECT_EQ(received(stranger), QList<int>{});

  clearSent();
  m_processor->onNetworkMessage(TypingStateBroadcast(kProcessorUser, 11, true, 0, 0), sender);
  // Unlike the picture, the typing state skips the connection it came from, but the same user's
  // other session still gets it.
  EXPECT_EQ(received(sender), QList<int>{});
  EXPECT_EQ(received(senderElsewhere), QList<int>{52});
  EXPECT_EQ(received(member), QList<int>{52});
  EXPECT_EQ(received(stranger), QList<int>{});

  // In another user's name: the picture is refused back, the typing state dropped.
  clearSent();
  m_processor->onNetworkMessage(CameraSnapshotBroadcast(3, "picture"), sender);
  m_processor->onNetworkMessage(TypingStateBroadcast(3, 11, true, 0, 0), sender);
  // Both forged broadcasts were sent before this check, and it accepts only a single event, so it
  // also shows that the typing state caused no answer.
  EXPECT_EQ(explanationSentTo(sender), "session->userId() != broadcast.userId()");
  EXPECT_EQ(received(member), QList<int>{});
}

TEST_F(NetworkMessageProcessorTest, EveryMessageIsCounted) {
  // Found by its object name among the processor's children, so renaming it there breaks this
  // lookup.
  auto *statistician = m_processor->findChild<NetworkMessageStatistician *>(
      QStringLiteral("[TCP] NetworkMessageStatistician"));
  ASSERT_NE(statistician, nullptr);
  TcpConnection *connection = openConnection();
  // Sent without a login, so messages from connections that have no session are counted too.
  m_processor->onNetworkMessage(TcpPingRequest(1, 1, 1), connection);
  LogCapture log;
  statistician->dump();
  // Only the name is searched for, which leaves the layout of the dump free to change.
  EXPECT_TRUE(log.texts().join(u'\n').contains(QStringLiteral("TcpPingRequest")))
      << log.texts().join(u'\n').toStdString();
}

TEST_F(NetworkMessageProcessorTest, OneRequestLogsAtMostAHundredLinesForItsItems) {
  UserSession *session = createUserSession(kProcessorUser);
  TcpConnection *connection = openConnection(session->userSessionId());
  QList<qint64> unknownIds;
  for (qint64 id = 1; id <= 5000; ++id) {
    // Ids 1000001 to 1005000, for which no message was added, so each of them would give a log
    // line of its own.
    unknownIds.append(1000000 + id);
  }
  LogCapture log;
  m_processor->onNetworkMessage(SetTextMessagesReadTimestampsRequest(3, unknownIds, {}),
                                connection);
  // A slow run under the sanitizers may add the statistician's own line, and the voice relay's
  // thread may report its socket late; neither is the handler's.
  QStringList lines;
  for (const test_support::CapturedMessage &message : log.messages()) {
    // Only these two known sources are filtered out; any other extra line makes the count below
    // fail.
    if (!message.text.contains(" milliseconds by processing:") &&
        !message.function.contains(QStringLiteral("UdpDatagramProcessor"))) {
      lines.append(message.text);
    }
  }
  // 100 lines for items and one summary. An ASSERT, because the accesses by index below need that
  // many entries.
  ASSERT_EQ(lines.size(), 101) << lines.mid(0, 3).join(u'\n').toStdString();
  EXPECT_EQ(lines.first(), "\"TextMessage not found by textMessageId=1000001.\"");
  // Index 99 is the hundredth line and so names the hundredth id, 1000000 + 100.
  EXPECT_EQ(lines.at(99), "\"TextMessage not found by textMessageId=1000100.\"");
  // 5000 ids less the 100 logged leave 4900, which are reported in one closing line.
  EXPECT_EQ(lines.last(), "4900 more per-item lines of this request were left out");
  // Unknown ids and a cut log do not stop the request from being answered.
  ASSERT_NE(onlySentTo<SetTextMessagesReadTimestampsResponse>(connection), nullptr);

  // The next request starts with a fresh allowance.
  log.clear();
  m_processor->onNetworkMessage(SetTextMessagesReadTimestampsRequest(4, {7}, {}), connection);
  // The line for id 7 appears, with no summary after it, so the count of the first request was not
  // carried over.
  EXPECT_EQ(log.texts(), QStringList{"\"TextMessage not found by textMessageId=7.\""});
}

// Ids that the cache lacks are read from SQLite one batch per statement: the statements that
// the connection starts within the statistician's bracket of the request are counted, not timed.
TEST_F(NetworkMessageProcessorTest, TenThousandUnknownMessageIdsCostOneStatementPerBatch) {
  // The storage cache's look-up batch.
  constexpr qsizetype kBatch = 1000;
  constexpr qsizetype kIds = 10000;
  UserSession *session = createUserSession(kProcessorUser);
  TcpConnection *connection = openConnection(session->userSessionId());
  QList<qint64> unknownIds;
  for (qint64 id = 1; id <= kIds; ++id) {
    unknownIds.append(1000000 + id);
  }
  auto *statistician = m_processor->findChild<NetworkMessageStatistician *>(
      QStringLiteral("[TCP] NetworkMessageStatistician"));
  ASSERT_NE(statistician, nullptr);
  statistician->dump();

  // Filled by the trace callback through a raw pointer, so it must outlive the tracing.
  QStringList statements;
  sqlite3 *sqlite = m_sqliteStorage->sqliteDatabase().sqliteConnection();
  // SQLite takes a plain function pointer, so the lambda captures nothing and gets the list as its
  // context. For this event the last argument is the text of the SQL statement.
  sqlite3_trace_v2(
      sqlite, SQLITE_TRACE_STMT,
      [](unsigned, void *context, void *, void *sql) {
        const QString text = QString::fromUtf8(static_cast<const char *>(sql));
        // A trigger's start is reported as a comment, within its statement.
        if (!text.startsWith(QStringLiteral("--"))) {
          static_cast<QStringList *>(context)->append(text);
        }
        return 0;
      },
      &statements);
  m_processor->onNetworkMessage(TextMessagesRequest(3, FlatSet<qint64>(unknownIds)), connection);
  // Switched off right after the request, so that later statements are not counted and SQLite
  // keeps no pointer to the local list.
  sqlite3_trace_v2(sqlite, 0, nullptr, nullptr);

  const auto *response = onlySentTo<TextMessagesResponse>(connection);
  ASSERT_NE(response, nullptr);
  // Unknown ids are simply absent from the response; they are not an error.
  EXPECT_TRUE(response->textMessages().isEmpty());
  // At least one statement shows that the look-up did reach SQLite and that the trace worked; with
  // none, the upper limit would hold trivially.
  EXPECT_GE(statements.size(), 1);
  // Rounded up: (10000 + 999) / 1000 = 10 statements for 10000 ids, where one statement per id
  // would make 10000.
  EXPECT_LE(statements.size(), (kIds + kBatch - 1) / kBatch)
      << statements.mid(0, 3).join(u'\n').toStdString();
  LogCapture log;
  statistician->dump();
  // The request is counted once, however many ids it carries.
  EXPECT_TRUE(log.texts().join(u'\n').contains(QStringLiteral("[TextMessagesRequest:1:")))
      << log.texts().join(u'\n').toStdString();
}

TEST_F(NetworkMessageProcessorTest, WebApiFacilities) {
  EXPECT_EQ(m_processor->morvekServer(), server());
  // A request that is not supported without a session gives a null response together with an error
  // text, so callers must check for null.
  const RequestResult result = m_processor->handleStatelessRequest(LogoutRequest(), kProcessorUser);
  EXPECT_TRUE(result.m_response.isNull());
  EXPECT_EQ(result.m_errorText, "Unsupported");

  // Handlers for the web API have no connection.
  RequestHandler *handler = m_processor->createPreLoginRequestHandler(TcpPingRequest(1, 2, 3));
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->connectionId().isEmpty());
  // -1 stands for no user, as nobody is logged in at this point.
  EXPECT_EQ(handler->userId(), -1);
  EXPECT_EQ(handler->server(), server());
  // Runs the handler to show that it can produce its response without a connection.
  network_message_processor_test::HandlerRun run(handler);
  EXPECT_NE(run.response<TcpPingResponse>(), nullptr);
  // The ping is available only through the pre-login factory; the one for logged-in users returns
  // null for it, which callers have to expect.
  EXPECT_EQ(m_processor->createRequestHandler(TcpPingRequest(1, 2, 3), kProcessorUser, "id"),
            nullptr);
}

}  // namespace
