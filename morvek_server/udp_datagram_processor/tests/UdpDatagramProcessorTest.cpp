/*
 * Runs the relay on its real thread and talks to it over loopback sockets, as clients would.
 * Sessions, keys and room relations go in through calls posted to the relay's thread, so the
 * helpers drain that thread before a test relies on them. Datagrams go in through UdpTestClient,
 * and the results are read from the clients' sockets and from the captured log. That something was
 * dropped can't be waited for, so the tests send a later datagram with a visible effect, wait for
 * that effect, and then look for what must be absent.
 */
#include <gmock/gmock.h>

#include <QThread>
#include <QUdpSocket>
#include <memory>

#include "AesCrypt.h"
#include "LogCapture.h"
#include "MorvekAudioFrame.h"
#include "NetworkMessageStatistician.h"
#include "OldMorvekAudioFrame.h"
#include "UdpDatagramProcessor.h"
#include "UdpTestClient.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/ping/UdpPingResponse.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::OpusFrameEvent;
using client_server_protocol::TransmitAudioFrameCommand;
using client_server_protocol::TransmitOpusFrameCommand;
using client_server_protocol::UdpPingRequest;
using client_server_protocol::UdpPingResponse;
using test_support::LogCapture;
using test_support::UdpTestClient;
using udp_datagram_processor_impl::UdpDatagramProcessorThread;

namespace {

// Shared by the tests and compared with what listeners receive, since the relay must pass a frame
// on unchanged.
const MorvekAudioFrame kFrame(QByteArray("opus bytes"), 11, 960);

// A port of the address that no UDP socket holds at the moment of the call.
quint16 freeUdpPort(const QHostAddress &address) {
  // Binding to port 0 lets the system choose. The probe closes on return, which releases the port
  // for the relay to bind.
  QUdpSocket probe;
  probe.bind(address, 0);
  return probe.localPort();
}

FlatSet<qint64> rooms(const QList<qint64> &ids) { return FlatSet<qint64>(ids); }

// Each pair is user first, then room: {1, 5} puts user 1 into room 5.
UserToRoomRelationSet relations(const QList<QPair<qint64, qint64>> &userAndRoomIds) {
  QList<UserToRoomRelation> list;
  for (const auto &[userId, roomId] : userAndRoomIds) {
    list.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
  }
  return UserToRoomRelationSet(list);
}

// A relay on its thread, bound to a free port of 127.0.0.1, and the sessions a test makes.
class UdpDatagramProcessorTest : public testing::Test {
 protected:
  void SetUp() override {
    m_processor = new UdpDatagramProcessor(&m_owner);
    // findChild searches the whole tree below the owner, so the thread is found however deep it
    // hangs.
    m_thread = m_owner.findChild<UdpDatagramProcessorThread *>();
    ASSERT_NE(m_thread, nullptr);
    m_port = freeUdpPort(QHostAddress::LocalHost);
    m_processor->restartUdpListener(HostPort(QStringLiteral("127.0.0.1"), m_port));
    // Without this a test could send before the socket is bound, and the datagram would be lost.
    drain();
  }

  // Every call posted so far has run on the relay's thread.
  void drain() { test_support::waitForPostedEvents(m_thread); }

  // A session known to the relay with its key and intercom rooms, not yet heard from.
  UdpTestClient *addSession(qint64 userId, const QList<qint64> &listenRooms,
                            const QList<qint64> &talkRooms, bool withKey = true) {
    // The count makes the ids unique within a test ("session-1", "session-2"), so one user can
    // hold several sessions.
    const QByteArray sessionId = "session-" + QByteArray::number(++m_sessionCount);
    auto client = std::make_unique<UdpTestClient>(sessionId, AesCrypt::generateKey());
    m_processor->createUdpConnection(userId, sessionId, client->userSessionIdHash());
    // Without the key the session exists at the relay but can't open datagrams, while the client
    // still holds a key that a test can hand over later.
    if (withKey) {
      m_processor->setUdpCryptKey(sessionId, client->udpCryptKey());
    }
    m_processor->setUserIntercomSummary(
        sessionId, UserIntercomSummary(userId, rooms(listenRooms), rooms(talkRooms), {}, {}));
    drain();
    // The vector holds pointers, so the clients stay where they are when it grows and the raw
    // pointers given to tests remain valid.
    m_clients.push_back(std::move(client));
    return m_clients.back().get();
  }

  // The set replaces the previous one: a user leaves a room by being absent from the next set.
  void setRelations(const UserToRoomRelationSet &set) {
    m_processor->setUserToRoomRelations(set);
    drain();
  }

  // Pings and returns the answer; the relay knows the client's address from then on.
  QSharedPointer<NetworkMessage> ping(UdpTestClient *client, qint32 requestId = 1) {
    // The answer is also taken off the client's socket, so later checks for pending datagrams see
    // just what came afterwards. A null result means that nothing arrived in time.
    client->send(UdpPingRequest(requestId), m_port);
    if (!client->waitForDatagram()) {
      return {};
    }
    return client->takeMessage();
  }

  // Opus frame events that reached the client, each checked to be sealed for it.
  QList<OpusFrameEvent> opusEventsOf(UdpTestClient *client) {
    QList<OpusFrameEvent> events;
    // Takes what is already there and does not wait, so the relay must have finished sending
    // before this is called. Messages of other types are taken and discarded.
    while (client->hasPendingDatagram()) {
      const QSharedPointer<NetworkMessage> message = client->takeMessage();
      EXPECT_FALSE(message.isNull());
      if (message && message->type() == NetworkMessageType::OpusFrameEvent) {
        events.append(static_cast<const OpusFrameEvent &>(*message));
      }
    }
    return events;
  }

  // Sends the frame, waits until `marker` has it and the relay has finished with it.
  void talkUntilReceivedBy(UdpTestClient *sender, const NetworkMessage &command,
                           UdpTestClient *marker) {
    sender->send(command, m_port);
    // The marker must have nothing pending beforehand, or the wait ends on an older datagram. A
    // failed assertion here leaves this helper, not the test that called it.
    ASSERT_TRUE(marker->waitForDatagram());
    // The marker may get its copy while the relay is still writing to other listeners. A call
    // posted now runs after that datagram is done, so their sockets can then be checked for
    // presence and absence.
    drain();
  }

  // The relay's thread hangs below this object and is stopped when it is destroyed. Being declared
  // first, it goes last, after the clients.
  QObject m_owner;
  UdpDatagramProcessor *m_processor = nullptr;
  UdpDatagramProcessorThread *m_thread = nullptr;
  quint16 m_port = 0;
  int m_sessionCount = 0;
  std::vector<std::unique_ptr<UdpTestClient>> m_clients;
};

TEST_F(UdpDatagramProcessorTest, BuildsItsThreadAndRelayWithTheirNames) {
  EXPECT_EQ(m_thread->objectName(), "udp_datagram_processor_impl::UdpDatagramProcessorThread");
  EXPECT_TRUE(m_thread->isRunning());
  // The relay is built on the test's thread and then moved. Its queued calls run on its own thread
  // only if the move took place.
  EXPECT_EQ(m_thread->impl()->thread(), m_thread);
  const auto *statistician = m_thread->impl()->findChild<NetworkMessageStatistician *>();
  ASSERT_NE(statistician, nullptr);
  EXPECT_EQ(statistician->objectName(), "[UDP] NetworkMessageStatistician");
}

TEST_F(UdpDatagramProcessorTest, PingIsAnsweredSealedFromItsPortToTheSourcePort) {
  UdpTestClient *client = addSession(1, {}, {});
  const QSharedPointer<NetworkMessage> answer = ping(client, 7);
  ASSERT_FALSE(answer.isNull());
  ASSERT_EQ(answer->type(), NetworkMessageType::UdpPingResponse);
  const auto &response = static_cast<const UdpPingResponse &>(*answer);
  // The id is the one from the request, which lets a client match an answer to its ping.
  EXPECT_EQ(response.requestId(), 7);
  EXPECT_FALSE(response.error().isError());
  EXPECT_EQ(client->lastDatagram().senderAddress().toString(), "127.0.0.1");
  EXPECT_EQ(client->lastDatagram().senderPort(), m_port);
}

TEST_F(UdpDatagramProcessorTest, AnswerLeavesFromTheLocalAddressTheDatagramArrivedOn) {
  // The port must be free on every local IPv4 address, because the wildcard socket claims it on
  // all of them.
  m_port = freeUdpPort(QHostAddress::AnyIPv4);
  m_processor->restartUdpListener(HostPort(QStringLiteral("0.0.0.0"), m_port));
  drain();
  UdpTestClient *client = addSession(1, {}, {});
  // Linux treats the whole loopback range as local, so the second address needs no setup. It is
  // the telling row: with no source chosen, the system would normally answer a loopback client
  // from 127.0.0.1.
  for (const char *local : {"127.0.0.2", "127.0.0.1"}) {
    SCOPED_TRACE(local);
    client->send(UdpPingRequest(3), m_port, QHostAddress(QString::fromLatin1(local)));
    ASSERT_TRUE(client->waitForDatagram());
    ASSERT_FALSE(client->takeMessage().isNull());
    EXPECT_EQ(client->lastDatagram().senderAddress().toString(), QString::fromLatin1(local));
    EXPECT_EQ(client->lastDatagram().senderPort(), m_port);
  }
}

// Each row is a datagram that names session A but must not count as A's: it is dropped and A's
// voice keeps going to the address A spoke from.
TEST_F(UdpDatagramProcessorTest, DatagramsThatDoNotProveTheSessionAreDroppedAndKeepThePeer) {
  UdpTestClient *a = addSession(1, {5}, {});
  UdpTestClient *b = addSession(2, {}, {5});
  setRelations(relations({{1, 5}, {2, 5}}));
  // Sealed once and kept as bytes, so that the very same datagram can be sent again as the replay
  // row.
  const QByteArray accepted = a->datagramOf(UdpPingRequest(1));
  a->sendRaw(accepted, m_port);
  ASSERT_TRUE(a->waitForDatagram());
  a->takeMessage();
  ASSERT_NE(ping(b), nullptr);
  // Same session id, hence the same hash: the relay finds A's session, and it is the key that
  // doesn't fit.
  const UdpTestClient wrongKey(a->userSessionId(), AesCrypt::generateKey());

  struct Case {
    const char *name;
    QByteArray payload;
    QString warning;
  };
  // Four rows fail silently; just the unknown hash leaves a warning. The first row is sealed
  // correctly and named by A's hash, so the session id inside is what gives it away.
  const QList<Case> cases = {
      {"wrong inner session id", a->datagramOf("not-a-session", UdpPingRequest(2).toByteArray(false)),
       {}},
      {"replay of an accepted datagram", accepted, {}},
      {"sealed with another key", wrongKey.datagramOf(UdpPingRequest(3)), {}},
      {"no list", "garbage", {}},
      {"unknown hash", UdpTestClient("stranger", a->udpCryptKey()).datagramOf(UdpPingRequest(4)),
       "UdpConnection not found by userSessionIdHash"},
  };
  for (const Case &row : cases) {
    SCOPED_TRACE(row.name);
    // Has A's id and key but a socket of its own. Were a row accepted, the relay would take this
    // socket as A's peer, and the voice below would arrive here instead of at A.
    UdpTestClient intruder(a->userSessionId(), a->udpCryptKey());
    LogCapture log;
    intruder.sendRaw(row.payload, m_port);
    // Sent after the row's datagram, so once A has this frame the relay has already dealt with the
    // row.
    talkUntilReceivedBy(b, TransmitOpusFrameCommand(5, kFrame), a);
    EXPECT_EQ(opusEventsOf(a).size(), 1);
    EXPECT_FALSE(intruder.hasPendingDatagram());
    // The relay limits this warning per sender address and window. One row alone expects it, so no
    // earlier row can have used up its line.
    EXPECT_EQ(log.texts(QtWarningMsg), row.warning.isEmpty() ? QStringList() : QStringList{row.warning});
  }
}

TEST_F(UdpDatagramProcessorTest, AReplayFromElsewhereAfterManyNewerDatagramsKeepsThePeer) {
  UdpTestClient *a = addSession(1, {5}, {});
  UdpTestClient *b = addSession(2, {}, {5});
  setRelations(relations({{1, 5}, {2, 5}}));
  // The datagram that first tells the relay A's address is also the one replayed at the end.
  const QByteArray first = a->datagramOf(UdpPingRequest(1));
  a->sendRaw(first, m_port);
  ASSERT_TRUE(a->waitForDatagram());
  a->takeMessage();
  // One hundred newer datagrams, ids 2 to 101, each accepted and answered. A relay that remembered
  // only the last few would no longer recognise the first.
  for (qint32 id = 2; id <= 101; ++id) {
    ASSERT_NE(ping(a, id), nullptr);
  }
  ASSERT_NE(ping(b), nullptr);
  // Differs from A in its address and not just its port, so a wrongly moved peer would show up
  // here.
  UdpTestClient elsewhere(a->userSessionId(), a->udpCryptKey(),
                          QHostAddress(QStringLiteral("127.0.0.2")));
  elsewhere.sendRaw(first, m_port);
  talkUntilReceivedBy(b, TransmitOpusFrameCommand(5, kFrame), a);
  EXPECT_EQ(opusEventsOf(a).size(), 1);
  EXPECT_FALSE(elsewhere.hasPendingDatagram());
}

TEST_F(UdpDatagramProcessorTest, AListenerNotHeardFromYetIsSkippedSilently) {
  // Never sends anything, so the relay has a session and a key for it but no address to send to.
  UdpTestClient *silent = addSession(1, {5}, {});
  UdpTestClient *heard = addSession(3, {5}, {});
  UdpTestClient *talker = addSession(2, {}, {5});
  setRelations(relations({{1, 5}, {2, 5}, {3, 5}}));
  ASSERT_NE(ping(heard), nullptr);
  ASSERT_NE(ping(talker), nullptr);
  LogCapture log;
  // Each frame is taken before the next is sent, so that the wait is for that frame, not for
  // one still pending from before.
  qsizetype heardFrames = 0;
  for (int i = 0; i < 3; ++i) {
    talkUntilReceivedBy(talker, TransmitOpusFrameCommand(5, kFrame), heard);
    heardFrames += opusEventsOf(heard).size();
  }
  EXPECT_EQ(heardFrames, 3);
  EXPECT_FALSE(silent->hasPendingDatagram());
  // Skipping is normal for a session that has not spoken yet, so three frames must leave neither
  // an error nor a warning.
  EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
  EXPECT_TRUE(log.texts(QtWarningMsg).isEmpty());
}

TEST_F(UdpDatagramProcessorTest, VoiceReachesTheListeningMembersOfTheTalkRoomOnly) {
  // Each session tests one condition. The sender also listens to room 5, yet must not hear itself
  // while echo is off. User 2 has two sessions, and both must hear. User 3 is in the room but
  // doesn't listen, user 4 listens but isn't a member, and user 5 listens to another room.
  UdpTestClient *sender = addSession(1, {5}, {5, 6});
  UdpTestClient *listener = addSession(2, {5}, {});
  UdpTestClient *listenerSecondSession = addSession(2, {4, 5}, {});
  UdpTestClient *deafMember = addSession(3, {}, {});
  UdpTestClient *listeningStranger = addSession(4, {5}, {});
  UdpTestClient *otherRoomListener = addSession(5, {7}, {});
  setRelations(
      relations({{1, 5}, {2, 5}, {3, 5}, {1, 7}, {5, 7}}));
  for (UdpTestClient *client :
       {sender, listener, listenerSecondSession, deafMember, listeningStranger, otherRoomListener}) {
    ASSERT_NE(ping(client), nullptr);
  }
  // Meaningful only after a drain, when the relay can have nothing left to send for the frame.
  const auto nobodyElseHasAnything = [&] {
    for (UdpTestClient *client : {sender, deafMember, listeningStranger, otherRoomListener}) {
      EXPECT_FALSE(client->hasPendingDatagram());
    }
  };

  // To the room, to all talk rooms, and to a room the sender does not talk to.
  talkUntilReceivedBy(sender, TransmitOpusFrameCommand(5, kFrame), listener);
  const QList<OpusFrameEvent> toRoom = opusEventsOf(listener);
  ASSERT_EQ(toRoom.size(), 1);
  EXPECT_EQ(toRoom.first().senderUserId(), 1);
  EXPECT_EQ(toRoom.first().audioFrame(), kFrame);
  // Whole events are compared, so both sessions of user 2 got the same sender, frame and stream
  // number.
  EXPECT_EQ(opusEventsOf(listenerSecondSession), toRoom);
  nobodyElseHasAnything();

  // Room id -1 addresses all the sender's talk rooms, here 5 and 6. The listeners share room 5
  // with the sender and must get one copy each.
  talkUntilReceivedBy(sender, TransmitOpusFrameCommand(-1, kFrame), listener);
  const QList<OpusFrameEvent> toAllRooms = opusEventsOf(listener);
  ASSERT_EQ(toAllRooms.size(), 1);
  EXPECT_EQ(opusEventsOf(listenerSecondSession).size(), 1);
  nobodyElseHasAnything();

  // The sender is a member of room 7 but has no talk right there, so this frame should reach
  // nobody and can't be waited for. The next one, to room 5, shows that it has been handled; a
  // single event per listener shows that it didn't leak.
  sender->send(TransmitOpusFrameCommand(7, kFrame), m_port);
  talkUntilReceivedBy(sender, TransmitOpusFrameCommand(5, kFrame), listener);
  EXPECT_EQ(opusEventsOf(listener).size(), 1);
  EXPECT_EQ(opusEventsOf(listenerSecondSession).size(), 1);
  nobodyElseHasAnything();

  // The legacy frame goes to the same listeners, numbered as the sender's all-rooms stream.
  const OldMorvekAudioFrame legacy(QByteArray("legacy"), 3, 1700000000000);
  talkUntilReceivedBy(sender, TransmitAudioFrameCommand(legacy), listener);
  const QSharedPointer<NetworkMessage> legacyEvent = listener->takeMessage();
  ASSERT_NE(legacyEvent, nullptr);
  ASSERT_EQ(legacyEvent->type(), NetworkMessageType::AudioFrameEvent);
  const auto &audioEvent = static_cast<const AudioFrameEvent &>(*legacyEvent);
  EXPECT_EQ(audioEvent.senderUserId(), 1);
  EXPECT_EQ(audioEvent.audioFrame(), legacy);
  // The old event has a channel id where the new one has a stream number; both are drawn from the
  // same per-sender numbering.
  EXPECT_EQ(audioEvent.audioChannelId(), toAllRooms.first().ssrc());
  EXPECT_TRUE(listenerSecondSession->takeMessage());
  nobodyElseHasAnything();

  // With echo on the sender hears itself; after leaving the room a member hears nothing.
  m_processor->setVoiceEchoEnabled(sender->userSessionId(), true);
  // User 2 is missing from this set and so has left room 5, though its sessions still list the
  // room for listening. The drain inside also covers the echo call posted just before.
  setRelations(relations({{1, 5}, {3, 5}, {1, 7}, {5, 7}}));
  sender->send(TransmitOpusFrameCommand(5, kFrame), m_port);
  // No other listener is left in the room, so the sender's own echo serves as the marker.
  ASSERT_TRUE(sender->waitForDatagram());
  drain();
  EXPECT_EQ(opusEventsOf(sender).size(), 1);
  EXPECT_FALSE(listener->hasPendingDatagram());
  EXPECT_FALSE(listenerSecondSession->hasPendingDatagram());
}

// More listeners than the relay writes with one call: each hears every frame once, in order.
TEST_F(UdpDatagramProcessorTest, ARoomLargerThanOneSendBatchHearsEveryFrameOnce) {
  // Above UdpSendBatch::kCapacity, which is 64: on Linux the 65th add writes the first 64
  // datagrams, and the remaining 6 go out in the final flush.
  constexpr int kListeners = 70;
  UdpTestClient *talker = addSession(1, {}, {5});
  QList<QPair<qint64, qint64>> members{{1, 5}};
  std::vector<UdpTestClient *> listeners;
  for (int i = 0; i < kListeners; ++i) {
    // Listeners are users 2 to 71; user 1 is the talker.
    listeners.push_back(addSession(i + 2, {5}, {}));
    members.append({i + 2, 5});
  }
  setRelations(relations(members));
  ASSERT_NE(ping(talker), nullptr);
  for (UdpTestClient *listener : listeners) {
    ASSERT_NE(ping(listener), nullptr);
  }
  LogCapture log;
  const MorvekAudioFrame second(QByteArray("second"), 12, 960);
  talker->send(TransmitOpusFrameCommand(5, kFrame), m_port);
  // The wait may end on the first frame, as both are sent back to back. The loop below therefore
  // collects until each listener has two.
  talkUntilReceivedBy(talker, TransmitOpusFrameCommand(5, second), listeners.back());
  for (UdpTestClient *listener : listeners) {
    QList<OpusFrameEvent> events;
    // Ends early if nothing more arrives, and the size check then fails. Each pass takes all that
    // is pending, so a duplicate already there makes the size 3 and fails too.
    while (events.size() < 2 && listener->waitForDatagram()) {
      events += opusEventsOf(listener);
    }
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].audioFrame(), kFrame);
    EXPECT_EQ(events[1].audioFrame(), second);
  }
  EXPECT_FALSE(talker->hasPendingDatagram());
  EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

TEST_F(UdpDatagramProcessorTest, StreamNumbersAreKeptPerSessionAndRoom) {
  UdpTestClient *first = addSession(1, {}, {5, 7});
  UdpTestClient *second = addSession(2, {}, {5});
  UdpTestClient *listener = addSession(3, {5, 7}, {});
  setRelations(relations({{1, 5}, {1, 7}, {2, 5}, {3, 5}, {3, 7}}));
  // The listener must be heard from first, because the relay needs its address. The talkers need
  // no ping: their first voice datagram is accepted as it is.
  ASSERT_NE(ping(listener), nullptr);
  const auto ssrcOf = [&](UdpTestClient *sender, qint64 roomId) {
    talkUntilReceivedBy(sender, TransmitOpusFrameCommand(roomId, kFrame), listener);
    const QList<OpusFrameEvent> events = opusEventsOf(listener);
    // 0 stands for a frame that came not at all or more than once; the check for a positive number
    // below exposes that for the first stream.
    return events.size() == 1 ? events.first().ssrc() : 0;
  };
  // Numbers come from one counter of the whole process, so only their sameness is checked.
  const qint32 firstAll = ssrcOf(first, -1);
  EXPECT_GT(firstAll, 0);
  EXPECT_EQ(ssrcOf(first, -1), firstAll);
  // The same session gets a separate number for a single room, and keeps it for the next frame
  // there.
  const qint32 firstRoom7 = ssrcOf(first, 7);
  EXPECT_NE(firstRoom7, firstAll);
  EXPECT_EQ(ssrcOf(first, 7), firstRoom7);
  // The same target from another session must give another number, or a listener would mix two
  // speakers into one stream.
  const qint32 secondAll = ssrcOf(second, -1);
  EXPECT_NE(secondAll, firstAll);
  EXPECT_NE(secondAll, firstRoom7);
}

TEST_F(UdpDatagramProcessorTest, OnlyDatagramsSealedWithTheMirroredKeyCount) {
  UdpTestClient *keyless = addSession(1, {}, {}, false);
  UdpTestClient *keyed = addSession(2, {}, {});
  {
    // A burst from one address logs once, as does a burst naming unknown sessions.
    LogCapture log;
    // Seals with a valid key but names a session the relay doesn't have, so the lookup fails
    // before any key matters.
    UdpTestClient stranger("stranger", keyed->udpCryptKey());
    for (int i = 0; i < 20; ++i) {
      keyless->send(UdpPingRequest(1), m_port);
      stranger.sendRaw(stranger.datagramOf(UdpPingRequest(i)), m_port);
    }
    // Its answer comes after the 40 datagrams before it, so they have been handled when the log is
    // read.
    ASSERT_NE(ping(keyed), nullptr);
    drain();
    EXPECT_FALSE(keyless->hasPendingDatagram());
    // The relay has a separate limiter for each of the two messages, so one burst doesn't silence
    // the other although both come from the same address.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Invalid crypt key size."});
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"UdpConnection not found by userSessionIdHash"});
  }
  // The session was kept through the failed attempts; giving it the key is enough to make it work.
  m_processor->setUdpCryptKey(keyless->userSessionId(), keyless->udpCryptKey());
  ASSERT_NE(ping(keyless), nullptr);

  // After a key change a datagram sealed with the previous key is dropped.
  const QByteArray sealedWithOldKey = keyed->datagramOf(UdpPingRequest(9));
  // The relay alone gets the new key. This client still seals with the old one, so the other
  // session has to serve as the marker.
  m_processor->setUdpCryptKey(keyed->userSessionId(), AesCrypt::generateKey());
  drain();
  keyed->sendRaw(sealedWithOldKey, m_port);
  ASSERT_NE(ping(keyless, 2), nullptr);
  drain();
  EXPECT_FALSE(keyed->hasPendingDatagram());
}

TEST_F(UdpDatagramProcessorTest, PoolRefusesADuplicateAndForgetsADeletedSession) {
  UdpTestClient *client = addSession(1, {}, {});
  {
    LogCapture log;
    // Same session id and hash under another user id: the relay must refuse it and not overwrite
    // the existing connection.
    m_processor->createUdpConnection(9, client->userSessionId(), client->userSessionIdHash());
    m_processor->deleteUdpConnectionByUserSessionId("never created");
    drain();
    // The errors appear in the order of the calls, since both run one after the other on the
    // relay's thread.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({"This UdpConnectionPool contains UdpConnection with given userSessionId",
                           "UdpConnection not found by userSessionId"}));
  }
  // The first connection stayed, with its key.
  ASSERT_NE(ping(client), nullptr);

  m_processor->deleteUdpConnectionByUserSessionId(client->userSessionId());
  // Calls for a deleted session change nothing and log nothing.
  m_processor->setUdpCryptKey(client->userSessionId(), AesCrypt::generateKey());
  m_processor->setVoiceEchoEnabled(client->userSessionId(), true);
  m_processor->setUserIntercomSummary(client->userSessionId(), UserIntercomSummary());
  drain();
  LogCapture log;
  client->send(UdpPingRequest(2), m_port);
  // The deleted session gets no answer to wait for. This new session's ping is sent later, so its
  // answer shows that the datagram before it was handled.
  UdpTestClient *marker = addSession(2, {}, {});
  ASSERT_NE(ping(marker), nullptr);
  EXPECT_FALSE(client->hasPendingDatagram());
  // With the session gone its hash is unknown, and the relay reports it just as it would a
  // stranger's.
  EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"UdpConnection not found by userSessionIdHash"});
  EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

}  // namespace
