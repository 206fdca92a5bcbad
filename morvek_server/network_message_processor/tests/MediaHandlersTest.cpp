/*
 * Drives the media request handlers and the inline message relay against four logged-in users,
 * then checks which connections received which events. Requests go through a handler run that also
 * yields a response, while commands, broadcasts and user input go through handleInlineMessage. The
 * tests separate the ways recipients are chosen: camera frames follow the watched and streamed
 * rooms of each session, while screen sharing notices, snapshots and typing states follow room
 * membership. Sent messages pile up on the connections until clearSent, so a count covers whatever
 * happened since the last clear. Session state such as pending frames and remote control grants
 * survives that clear.
 */
#include <gmock/gmock.h>

#include "MediaHandlersTestSupport.h"
#include "RemoteControlAccessKeeper.h"
#include "ServerErrorEvent.h"
#include "SvcVideoQualityManager.h"
#include "TcpConnectionLookUps.h"
#include "TypingStateBroadcast.h"
#include "UserSessionDiagnosticSettings.h"
#include "UtcClock.h"
#include "impl/InlineMessageHandlers.h"
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"
#include "impl/SendScreenVideoFrameRequestHandler.h"
#include "impl/SetRemoteControlEnabledRequestHandler.h"
#include "impl/TransmitSvcVideoFrameRequestHandler.h"
#include "impl/TransmitVideoFrameRequestHandler.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredResponse.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameResponse.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledResponse.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameResponse.h"
#include "video/TransmitVideoFrameResponse.h"
#include "video/VideoFrameEvent.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::MediaHandlersFixture;

namespace {

// Returns equal values on each call, so a test can send one frame and compare the relayed one with
// a fresh copy. The three layers grow in size, and the last has the full 640x360 of the frame.
SvcVideoFrame svcFrame() {
  return SvcVideoFrame(
      1, true,
      {SvcVideoFrameLayer(QSize(160, 90), 0, "low"), SvcVideoFrameLayer(QSize(320, 180), 1, "mid"),
       SvcVideoFrameLayer(QSize(640, 360), 2, "high")},
      QSize(640, 360));
}

// The payload is no real picture. The tests only need the frame to come out of the relay equal to
// what went in.
MorvekVideoFrame plainFrame() {
  return MorvekVideoFrame(VideoCodingFormat::H264, "frame", 0, true, 33, 1, 1, QSize(1, 90000),
                          QByteArray());
}

// Rooms 10 and 11. User 1 streams camera video to room 10 and watches it; user 2 (room 10)
// watches 10 on two connections of one session; user 3 (rooms 10 and 11) watches only 11;
// user 4 (room 11) watches 11.
class MediaHandlersTest : public MediaHandlersFixture {
 protected:
  // Membership and watching differ on purpose. User 3 belongs to room 10 but watches 11, so an
  // event of room 10 that reaches this user was sent by membership, and one that doesn't was sent
  // by watching.
  void SetUp() override {
    MediaHandlersFixture::SetUp();
    for (const qint64 userId : {1, 2, 3, 4}) {
      addUser(userId);
    }
    addRoom(10);
    addRoom(11);
    addMember(1, 10);
    addMember(2, 10);
    addMember(3, 10);
    addMember(3, 11);
    addMember(4, 11);
    m_sender = logIn(1);
    m_watcher = logIn(2);
    // Shares the session of m_watcher, so both connections also share one video quality manager.
    m_watcherSecond = addConnection(m_watcher.session);
    m_otherRoomWatcher = logIn(3);
    m_outsider = logIn(4);
    // The first list holds the rooms the session watches, the second the rooms it streams camera
    // video to. Only the sender streams.
    setSummary(m_sender.session, {10}, {10});
    setSummary(m_watcher.session, {10}, {});
    setSummary(m_otherRoomWatcher.session, {11}, {});
    setSummary(m_outsider.session, {11}, {});
  }

  QList<TcpConnection *> allConnections() const {
    return {m_sender.connection, m_watcher.connection, m_watcherSecond,
            m_otherRoomWatcher.connection, m_outsider.connection};
  }

  // How many messages of that class each session got over all its connections: the sender, the
  // watcher with two connections, the watcher of room 11 in room 10, the outsider.
  template <typename M>
  QList<qsizetype> counts() const {
    // Adding up the watcher's two connections tells the delivery styles apart: 2 means a copy on
    // each connection, as for camera frames, and 1 means a single connection per session,
    // whichever the pool picked.
    return {sentOf<M>(m_sender.connection).size(),
            sentOf<M>(m_watcher.connection).size() + sentOf<M>(m_watcherSecond).size(),
            sentOf<M>(m_otherRoomWatcher.connection).size(), sentOf<M>(m_outsider.connection).size()};
  }

  // Events for a session go to the first connection the pool lists for it.
  TcpConnection *watcherFirst() const {
    // Asks the pool on each call instead of assuming that m_watcher.connection comes first. A test
    // of an event sent once per session must look here, or it may inspect the connection that got
    // nothing.
    return tcpConnectionByUserSessionId(server(), m_watcher.session->userSessionId());
  }

  // Replaces the whole settings object, so both echo flags are set by each call and an earlier
  // value of either is lost.
  void setEcho(UserSession *session, bool screenSharing, bool video) {
    session->setUserSessionDiagnosticSettings(
        UserSessionDiagnosticSettings(false, screenSharing, video));
  }

  // Must return void because ASSERT_TRUE leaves the function with a plain return. A message that
  // isn't handled inline therefore ends only this helper, and the calling test goes on with a
  // recorded failure.
  void relay(const NetworkMessage &message, const Client &from) {
    ASSERT_TRUE(handleInlineMessage(message, server(), from.session, from.connection));
  }

  Client m_sender;
  Client m_watcher;
  TcpConnection *m_watcherSecond = nullptr;
  Client m_otherRoomWatcher;
  Client m_outsider;
};

TEST_F(MediaHandlersTest, CameraFramesGoToSessionsWatchingARoomTheSenderStreamsTo) {
  // Pins the time, since the SVC response carries the server clock and is compared exactly with
  // 5000.
  FixedUtcClock clock(5000);
  for (const bool echo : {false, true}) {
    SCOPED_TRACE(echo ? "video echo on" : "video echo off");
    setEcho(m_sender.session, false, echo);
    // Without this the second pass would also count the events of the first, giving the watcher 4
    // instead of 2.
    clearSent();
    const qsizetype own = echo ? 1 : 0;

    const auto svc = run<TransmitSvcVideoFrameRequestHandler>(
        TransmitSvcVideoFrameRequest(7, svcFrame()), m_sender);
    ASSERT_NE(svc->response<TransmitSvcVideoFrameResponse>(), nullptr);
    EXPECT_EQ(*svc->response<TransmitSvcVideoFrameResponse>(),
              TransmitSvcVideoFrameResponse(7, 5000));
    // The watcher's 2 is one copy per connection. User 3 gets 0 despite being a member of room 10,
    // because that session watches only room 11.
    EXPECT_EQ(counts<SvcVideoFrameEvent>(), QList<qsizetype>({own, 2, 0, 0}));
    const QList<SvcVideoFrameEvent> watched = sentOf<SvcVideoFrameEvent>(m_watcherSecond);
    ASSERT_EQ(watched.size(), 1);
    EXPECT_EQ(watched.first().senderUserId(), 1);
    EXPECT_EQ(watched.first().svcVideoFrame(), svcFrame());

    const auto plain = run<TransmitVideoFrameRequestHandler>(
        TransmitVideoFrameRequest(8, plainFrame()), m_sender);
    ASSERT_NE(plain->response<TransmitVideoFrameResponse>(), nullptr);
    EXPECT_EQ(plain->response<TransmitVideoFrameResponse>()->requestId(), 8);
    EXPECT_EQ(counts<VideoFrameEvent>(), QList<qsizetype>({own, 2, 0, 0}));
    EXPECT_EQ(sentOf<VideoFrameEvent>(m_watcher.connection),
              QList<VideoFrameEvent>({VideoFrameEvent(1, plainFrame())}));
  }
  // The watcher's manager numbered both events of its session in turn.
  EXPECT_EQ(m_watcher.session->svcVideoQualityManager()->pendingFrameCount(), 2);
}

TEST_F(MediaHandlersTest, CameraFramesWithoutStreamRoomsOrSessionReachNobodyAndAreAnswered) {
  FixedUtcClock clock(6000);
  // Still watching room 10 but streaming to none, so the frame has no room to go to. The request
  // is answered all the same.
  setSummary(m_sender.session, {10}, {});
  const auto svc = run<TransmitSvcVideoFrameRequestHandler>(
      TransmitSvcVideoFrameRequest(7, svcFrame()), m_sender);
  EXPECT_EQ(*svc->response<TransmitSvcVideoFrameResponse>(),
            TransmitSvcVideoFrameResponse(7, 6000));

  // Streaming is restored so that the unknown session id below is the only thing left that can
  // stop the frames.
  setSummary(m_sender.session, {10}, {10});
  // Builds the handler by hand, because run takes a client with its live session. User 1 and the
  // connection are still there; only the session id matches nothing.
  const auto gone = std::make_unique<network_message_processor_test::HandlerRun>(
      network_message_processor_test::createHandler<TransmitSvcVideoFrameRequestHandler>(
          TransmitSvcVideoFrameRequest(9, svcFrame()), server(), 1, m_sender.connection->id(),
          QByteArray("ended session")));
  EXPECT_EQ(*gone->response<TransmitSvcVideoFrameResponse>(),
            TransmitSvcVideoFrameResponse(9, 6000));
  // The responses are copied into plain, as auto drops any reference, so they outlive the
  // temporary HandlerRun.
  const auto plain = network_message_processor_test::HandlerRun(
      network_message_processor_test::createHandler<TransmitVideoFrameRequestHandler>(
          TransmitVideoFrameRequest(10, plainFrame()), server(), 1, m_sender.connection->id(),
          QByteArray("ended session")))
                         .responses();
  ASSERT_EQ(plain.size(), 1);
  EXPECT_EQ(plain.first()->requestId(), 10);
  // Nothing was cleared since SetUp, so these zeros cover the sends of the whole test.
  EXPECT_EQ(counts<SvcVideoFrameEvent>(), QList<qsizetype>({0, 0, 0, 0}));
  EXPECT_EQ(counts<VideoFrameEvent>(), QList<qsizetype>({0, 0, 0, 0}));
}

TEST_F(MediaHandlersTest, ScreenNoticesGoToEveryMemberSessionAndBackOnlyWithEcho) {
  for (const bool echo : {false, true}) {
    SCOPED_TRACE(echo ? "screen echo on" : "screen echo off");
    setEcho(m_sender.session, echo, false);
    clearSent();
    const qsizetype own = echo ? 1 : 0;

    const auto frame = run<SendScreenVideoFrameRequestHandler>(
        SendScreenVideoFrameRequest(3, 10, "screen"), m_sender);
    EXPECT_EQ(*frame->response<SendScreenVideoFrameResponse>(),
              SendScreenVideoFrameResponse(3, ResponseError()));
    // Watching or not; one connection per session.
    EXPECT_EQ(counts<ScreenVideoFrameEvent>(), QList<qsizetype>({own, 1, 1, 0}));
    EXPECT_EQ(sentOf<ScreenVideoFrameEvent>(m_otherRoomWatcher.connection),
              QList<ScreenVideoFrameEvent>({ScreenVideoFrameEvent(10, 1, "screen")}));

    // A command has no response, so its effect shows only in the events that the members receive.
    relay(NotifyScreenSharingFinishedCommand(10), m_sender);
    EXPECT_EQ(counts<ScreenSharingFinishedEvent>(), QList<qsizetype>({own, 1, 1, 0}));
    EXPECT_EQ(sentOf<ScreenSharingFinishedEvent>(watcherFirst()),
              QList<ScreenSharingFinishedEvent>({ScreenSharingFinishedEvent(10, 1)}));
  }

  // A key frame request goes to the publisher's sessions only.
  clearSent();
  // The last argument names the publisher, user 1. The event goes to that user, and the watcher
  // who asked gets just the response.
  const auto keyFrame = run<KeyFrameForScreenSharingRequiredRequestHandler>(
      KeyFrameForScreenSharingRequiredRequest(4, 10, 1), m_watcher);
  EXPECT_EQ(*keyFrame->response<KeyFrameForScreenSharingRequiredResponse>(),
            KeyFrameForScreenSharingRequiredResponse(4, ResponseError()));
  EXPECT_EQ(counts<KeyFrameForScreenSharingRequiredEvent>(), QList<qsizetype>({1, 0, 0, 0}));

  // Naming a publisher outside the room reaches nobody.
  clearSent();
  // User 4 exists and is logged in but isn't in room 10. The answer carries no error, so the
  // requester sees the same result as for a valid publisher.
  const auto outside = run<KeyFrameForScreenSharingRequiredRequestHandler>(
      KeyFrameForScreenSharingRequiredRequest(5, 10, 4), m_watcher);
  EXPECT_EQ(*outside->response<KeyFrameForScreenSharingRequiredResponse>(),
            KeyFrameForScreenSharingRequiredResponse(5, ResponseError()));
  EXPECT_EQ(counts<KeyFrameForScreenSharingRequiredEvent>(), QList<qsizetype>({0, 0, 0, 0}));
}

TEST_F(MediaHandlersTest, RemoteControlGrantsAndInputFollowTheRoom) {
  // Unsorted with a repeat, as read from a client's bytes.
  const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(
      SetRemoteControlEnabledRequest(5, 10, {3, 4, 2, 3}).toByteArray(false)));
  // Points into the message owned by read, which has to live until the handler has run.
  const auto *request = dynamic_cast<const SetRemoteControlEnabledRequest *>(read.get());
  ASSERT_NE(request, nullptr);
  // Checks that parsing keeps the order and the repeat, so that any tidying seen later is the work
  // of the handler.
  ASSERT_EQ(request->enabledUserIds(), QList<qint64>({3, 4, 2, 3}));
  const auto grant = run<SetRemoteControlEnabledRequestHandler>(*request, m_sender);
  EXPECT_EQ(*grant->response<SetRemoteControlEnabledResponse>(),
            SetRemoteControlEnabledResponse(5, ResponseError()));
  // From {3, 4, 2, 3} the handler drops 4 as a non-member, merges the repeated 3 and sorts the
  // rest, leaving {2, 3}.
  const RemoteControlEnabledEvent granted(1, 10, {2, 3});
  EXPECT_EQ(sentOf<RemoteControlEnabledEvent>(watcherFirst()),
            QList<RemoteControlEnabledEvent>({granted}));
  EXPECT_EQ(sentOf<RemoteControlEnabledEvent>(m_otherRoomWatcher.connection),
            QList<RemoteControlEnabledEvent>({granted}));
  // User 4, no member of room 10, is neither granted nor told.
  EXPECT_TRUE(sentOf<RemoteControlEnabledEvent>(m_outsider.connection).isEmpty());
  EXPECT_FALSE(m_sender.session->remoteControlAccessKeeper()->isRemoteControlAllowed(4, 10));
  // User 4 is granted in room 11 only.
  m_sender.session->remoteControlAccessKeeper()->setRemoteControlEnabled(11, {4});

  // Each input names the room, the user who controls, the user being controlled and the data. In
  // the fourth case the input claims user 2 but comes from user 3, who also holds a grant in room
  // 10, so it is refused for the mismatch and not for a missing grant.
  const struct {
    const char *name;
    RemoteUserInputEvent input;
    Client from;
    bool relayed;
  } cases[] = {
      {"granted in the room", RemoteUserInputEvent(10, 2, 1, "keys"), m_watcher, true},
      {"granted only in another room", RemoteUserInputEvent(10, 4, 1, "keys"), m_outsider, false},
      {"granted there", RemoteUserInputEvent(11, 4, 1, "keys"), m_outsider, true},
      {"master is not the sender", RemoteUserInputEvent(10, 2, 1, "keys"), m_otherRoomWatcher,
       false},
      {"not granted", RemoteUserInputEvent(10, 1, 2, "keys"), m_sender, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clearSent();
    relay(c.input, c.from);
    EXPECT_EQ(sentOf<RemoteUserInputEvent>(m_sender.connection),
              c.relayed ? QList<RemoteUserInputEvent>({c.input}) : QList<RemoteUserInputEvent>());
    // Matters most for the last case, where user 2 is the target and would be the one to receive
    // the input.
    EXPECT_TRUE(sentOf<RemoteUserInputEvent>(watcherFirst()).isEmpty());
  }

  // The end of screen sharing in room 10 withdraws its grants.
  clearSent();
  relay(NotifyScreenSharingFinishedCommand(10), m_sender);
  const RemoteControlEnabledEvent withdrawn(1, 10, {});
  EXPECT_EQ(sentOf<RemoteControlEnabledEvent>(watcherFirst()),
            QList<RemoteControlEnabledEvent>({withdrawn}));
  // Grants are kept per room: user 2 loses room 10, while user 4 keeps the grant in room 11.
  EXPECT_FALSE(m_sender.session->remoteControlAccessKeeper()->isRemoteControlAllowed(2, 10));
  EXPECT_TRUE(m_sender.session->remoteControlAccessKeeper()->isRemoteControlAllowed(4, 11));
}

TEST_F(MediaHandlersTest, SnapshotsAndTypingStatesAreRelayedOnlyForTheSendersOwnUser) {
  relay(CameraSnapshotBroadcast(1, "picture"), m_sender);
  // Users 2 and 3 share room 10 with user 1; the sender's own session gets it too.
  EXPECT_EQ(counts<CameraSnapshotBroadcast>(), QList<qsizetype>({1, 1, 1, 0}));
  EXPECT_EQ(sentOf<CameraSnapshotBroadcast>(watcherFirst()),
            QList<CameraSnapshotBroadcast>({CameraSnapshotBroadcast(1, "picture")}));

  clearSent();
  // The broadcast names user 2 but arrives on the session of user 1. It is relayed to nobody, and
  // the sender gets an error event whose text is compared word for word.
  relay(CameraSnapshotBroadcast(2, "picture"), m_sender);
  EXPECT_EQ(counts<CameraSnapshotBroadcast>(), QList<qsizetype>({0, 0, 0, 0}));
  EXPECT_EQ(sentOf<ServerErrorEvent>(m_sender.connection),
            QList<ServerErrorEvent>(
                {ServerErrorEvent(QStringLiteral("session->userId() != broadcast.userId()"))}));

  clearSent();
  const TypingStateBroadcast typing(1, 10, true, 0, 0);
  relay(typing, m_sender);
  // Unlike a snapshot, a typing state doesn't come back to the sender's own session.
  EXPECT_EQ(counts<TypingStateBroadcast>(), QList<qsizetype>({0, 1, 1, 0}));
  EXPECT_EQ(sentOf<TypingStateBroadcast>(watcherFirst()),
            QList<TypingStateBroadcast>({typing}));
  // Another user's typing state is dropped without a reply.
  clearSent();
  relay(TypingStateBroadcast(2, 10, true, 0, 0), m_sender);
  // Looks at messages of every kind, so an error event like the one for a foreign snapshot would
  // fail here too.
  for (TcpConnection *connection : allConnections()) {
    EXPECT_TRUE(sentTo(connection).isEmpty());
  }
}

TEST_F(MediaHandlersTest, ConfirmationsReachTheReceiversQualityManager) {
  setSummary(m_watcher.session, {10}, {});
  run<TransmitSvcVideoFrameRequestHandler>(TransmitSvcVideoFrameRequest(7, svcFrame()), m_sender);
  SvcVideoQualityManager *manager = m_watcher.session->svcVideoQualityManager();
  // One frame went out on two connections of the session but counts as one pending event, so a
  // single confirmation is enough to clear it.
  ASSERT_EQ(manager->pendingFrameCount(), 1);
  const qint64 eventId = sentOf<SvcVideoFrameEvent>(m_watcher.connection).first().svcVideoFrameEventId();
  relay(SvcVideoFrameEventConfirmationCommand(eventId, 1234), m_watcher);
  EXPECT_EQ(manager->pendingFrameCount(), 0);
  // The sample is stored in the receiver's manager under the session id of the sender whose frame
  // was confirmed.
  EXPECT_EQ(manager->sampleCount(m_sender.session->userSessionId()), 1);
  for (TcpConnection *connection : allConnections()) {
    EXPECT_TRUE(sentOf<SvcVideoFrameEventConfirmationCommand>(connection).isEmpty());
  }
}

TEST_F(MediaHandlersTest, ReceiverThatNeverConfirmsGetsNoMoreThanThePendingLimit) {
  // The loop has to run past the limit for the cap to show. Raising kMaxPendingFrames above 45
  // would need more frames here and another last id below.
  for (qint32 frame = 0; frame < 45; ++frame) {
    run<TransmitSvcVideoFrameRequestHandler>(TransmitSvcVideoFrameRequest(frame, svcFrame()),
                                             m_sender);
  }
  EXPECT_EQ(sentOf<SvcVideoFrameEvent>(m_watcher.connection).size(),
            SvcVideoQualityManager::kMaxPendingFrames);
  // The id shows which frames were left out: delivery stops at event 40, so the surplus is cut
  // from the end and the newest frames don't replace pending ones.
  EXPECT_EQ(sentOf<SvcVideoFrameEvent>(m_watcher.connection).last().svcVideoFrameEventId(), 40);
}

}  // namespace
