/*
 * Checks who hears of a call when it is started, accepted or ended. The fixture fills room 10 and
 * logs in the caller; each test then logs in further sessions, runs one handler and looks at the
 * events sent on each connection. Starting a call is also followed through the recorded push
 * notifications and the log. The direct response reports success in all of these tests, so what
 * went wrong with a callee is visible only in the events or the log.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "MediaHandlersTestSupport.h"
#include "call/AcceptCallResponse.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndedEvent.h"
#include "call/EndCallResponse.h"
#include "call/IncomingCallEvent.h"
#include "call/StartCallResponse.h"
#include "impl/AcceptCallRequestHandler.h"
#include "impl/EndCallRequestHandler.h"
#include "impl/StartCallRequestHandler.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::MediaHandlersFixture;
using test_support::LogCapture;
using Push = morvek_server_core_test::RecordingPushNotificationSender::Push;

namespace {

using Ids = QList<qint64>;

// Room 10 holds users 1 (the caller), 2, 3 and 5; user 4 is in no room with them.
class CallRequestHandlersTest : public MediaHandlersFixture {
 protected:
  void SetUp() override {
    MediaHandlersFixture::SetUp();
    for (const qint64 userId : {1, 2, 3, 4, 5}) {
      addUser(userId);
    }
    addRoom(10);
    for (const qint64 userId : {1, 2, 3, 5}) {
      addMember(userId, 10);
    }
    m_caller = logIn(1);
  }

  // Sends request 9 for room 10 as the caller. The ids pass through a FlatSet, so their order in
  // the list does not matter: for {4, 1} the events come for 1 first and then for 4. The returned
  // run owns the response, which stays readable as long as the run is kept.
  std::unique_ptr<network_message_processor_test::HandlerRun> startCall(const Ids &callees) {
    return run<StartCallRequestHandler>(StartCallRequest(9, 10, FlatSet<qint64>(callees)),
                                        m_caller);
  }

  // Presence and session events reach the same connections; only call events count here.
  bool noCallEvents(TcpConnection *connection) const {
    return sentOf<IncomingCallEvent>(connection).isEmpty() &&
           sentOf<CallAcceptedEvent>(connection).isEmpty() &&
           sentOf<CallEndedEvent>(connection).isEmpty();
  }

  // Room 10 and caller 1 are the same throughout these tests. When a callee cannot be rung, the
  // callee's id stands in the place of the ender.
  static CallEndedEvent ended(qint64 enderUserId, CallEndReason reason) {
    return CallEndedEvent(10, enderUserId, reason, 1);
  }

  Client m_caller;
};

TEST_F(CallRequestHandlersTest, CalleesThatCannotBeRungAreToldToTheCaller) {
  const struct {
    const char *name;
    Ids callees;
    QList<CallEndedEvent> toCaller;
  } cases[] = {
      {"the caller himself and a non-member",
       {4, 1},
       {ended(1, CallEndReason::CalleeIsWrongError), ended(4, CallEndReason::CalleeIsWrongError)}},
      {"a member without any session", {3}, {ended(3, CallEndReason::CalleeIsNotLoggedInError)}},
      {"nobody", {}, {}},
  };
  // A member of the room who is logged in but not called, and who therefore must hear nothing.
  const Client other = logIn(2);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what earlier rows sent, so each row compares its own events only.
    clearSent();
    LogCapture log;
    const auto start = startCall(c.callees);
    // Starting succeeds even when nobody can be rung, or nobody was named; the failures follow as
    // separate events to the caller.
    EXPECT_EQ(*start->response<StartCallResponse>(), StartCallResponse(9, ResponseError()));
    EXPECT_EQ(sentOf<CallEndedEvent>(m_caller.connection), c.toCaller);
    EXPECT_TRUE(sentOf<IncomingCallEvent>(m_caller.connection).isEmpty());
    EXPECT_TRUE(noCallEvents(other.connection));
    for (const CallEndedEvent &event : c.toCaller) {
      EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Sent: ") + event.toString()));
    }
  }
  EXPECT_TRUE(m_pushes->pushes().isEmpty());
}

TEST_F(CallRequestHandlersTest, CalleeRingsOnEveryConnectedSessionAndByVoIpPushOnTheOthers) {
  // User 2 has two connected sessions and one reachable by push only; user 5 has nothing but a
  // push session without a VoIP token.
  const Client desktop = logIn(2);
  const Client laptop = logIn(2, ClientType::LinuxDesktop);
  UserSession *android = pushOnlySession(2, ClientType::Android, QStringLiteral("android"));
  // An iPhone session without a VoIP token cannot be woken.
  pushOnlySession(5, ClientType::iOS, QStringLiteral("apns"));
  LogCapture log;

  const auto start = startCall({2, 5});
  EXPECT_EQ(*start->response<StartCallResponse>(), StartCallResponse(9, ResponseError()));
  for (TcpConnection *connection : {desktop.connection, laptop.connection}) {
    EXPECT_EQ(sentOf<IncomingCallEvent>(connection),
              QList<IncomingCallEvent>({IncomingCallEvent(10, 1)}));
  }
  // Exactly one push goes out, to the Android session. The connected sessions get the event
  // instead, and the iPhone session is skipped.
  EXPECT_EQ(m_pushes->pushes(),
            QList<Push>({{QStringLiteral("call"), TextMessage(), 10, 1, android->pushNotificationTarget()}}));
  // User 5 could not be woken, yet the caller is not told: a session exists, so this does not
  // count as not logged in.
  EXPECT_TRUE(noCallEvents(m_caller.connection));
  EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Sent VoIP push to user 2 for incoming call from user 1 "
                                          "in room 10")));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("voIpDeviceToken is empty")));
}

TEST_F(CallRequestHandlersTest, AcceptanceGoesToTheCallerAndTheCalleesOtherSessions) {
  const Client callerPhone = logIn(1, ClientType::Android);
  const Client accepting = logIn(2);
  const Client second = logIn(2);
  const Client third = logIn(2);
  const Client bystander = logIn(3);

  const auto accept = run<AcceptCallRequestHandler>(AcceptCallRequest(4, 10, 1), accepting);
  EXPECT_EQ(*accept->response<AcceptCallResponse>(), AcceptCallResponse(4, ResponseError()));
  const QList<CallAcceptedEvent> expected = {CallAcceptedEvent(10, 2, 1)};
  // Both sessions of the caller and the other two of user 2 are informed. The accepting connection
  // has its own response and gets no event.
  for (TcpConnection *connection :
       {m_caller.connection, callerPhone.connection, second.connection, third.connection}) {
    EXPECT_EQ(sentOf<CallAcceptedEvent>(connection), expected);
  }
  EXPECT_TRUE(noCallEvents(accepting.connection));
  EXPECT_TRUE(noCallEvents(bystander.connection));
}

TEST_F(CallRequestHandlersTest, AcceptanceNamingACallerOutsideTheRoomReachesOnlyTheCallee) {
  const Client outsider = logIn(4);
  const Client accepting = logIn(2);
  const Client second = logIn(2);

  // User 4 is logged in but not in room 10. The event still carries the 4 as caller when it
  // reaches the callee's second session, but nothing goes to user 4.
  const auto accept = run<AcceptCallRequestHandler>(AcceptCallRequest(4, 10, 4), accepting);
  EXPECT_EQ(*accept->response<AcceptCallResponse>(), AcceptCallResponse(4, ResponseError()));
  EXPECT_TRUE(noCallEvents(outsider.connection));
  EXPECT_EQ(sentOf<CallAcceptedEvent>(second.connection),
            QList<CallAcceptedEvent>({CallAcceptedEvent(10, 2, 4)}));
}

TEST_F(CallRequestHandlersTest, EndOfCallGoesToEveryMemberWithTheClientsReason) {
  const Client member = logIn(2);
  const Client outsider = logIn(4);
  const Client ender = logIn(3);
  const auto end = run<EndCallRequestHandler>(
      EndCallRequest(5, 10, 1, CallEndReason::CallDeclined), ender);
  EXPECT_EQ(*end->response<EndCallResponse>(), EndCallResponse(5, ResponseError()));
  // The ender 3 comes from the session that sent the request, since the request itself names only
  // room, caller and reason. Unlike an acceptance, the event also goes back to the connection that
  // asked.
  const QList<CallEndedEvent> expected = {ended(3, CallEndReason::CallDeclined)};
  for (TcpConnection *connection : {m_caller.connection, member.connection, ender.connection}) {
    EXPECT_EQ(sentOf<CallEndedEvent>(connection), expected);
  }
  EXPECT_TRUE(noCallEvents(outsider.connection));
}

}  // namespace
