#include <gmock/gmock.h>

#include <QThread>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "MorvekAudioFrame.h"
#include "MorvekServerFixture.h"
#include "UdpTestClient.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserToRoomRelationEngine.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "voip/TransmitOpusFrameCommand.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TransmitOpusFrameCommand;
using client_server_protocol::UdpPingRequest;
using test_support::LogCapture;
using test_support::UdpTestClient;
using test_support::waitUntil;

namespace {

constexpr qint64 kRoomId = 5;

// Users 1 to 3 and room 5, whose only member at first is user 1. Memberships then change
// through the engine, whose events the handler follows.
class UdpDatagramProcessorHandlerTest : public morvek_server_core_test::MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    for (qint64 userId : {1, 2, 3}) {
      addUser(userId);
    }
    addRoom(kRoomId);
    join(1);
    m_port = server()->listenerEndpoint().port();
    m_udpThread = server()->findChild<QThread *>(
        QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread"));
    ASSERT_NE(m_udpThread, nullptr);
  }

  void join(qint64 userId) {
    engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
  }

  // What the main thread has posted so far has reached the relay.
  void drain() { test_support::waitForPostedEvents(m_udpThread); }

  // A session of the user that listens and talks in room 5, with its first key made, and its
  // UDP client, from which the relay has had one ping.
  UserSession *logIn(qint64 userId, UdpTestClient **client) {
    UserSession *session = createUserSession(userId);
    EXPECT_TRUE(waitUntil([&] { return !session->udpCryptKey().isEmpty(); }));
    const FlatSet<qint64> room({kRoomId});
    session->setUserIntercomSummary(UserIntercomSummary(userId, room, room, {}, {}));
    m_clients.push_back(
        std::make_unique<UdpTestClient>(session->userSessionId(), session->udpCryptKey()));
    *client = m_clients.back().get();
    drain();
    (*client)->send(UdpPingRequest(1), m_port);
    EXPECT_TRUE((*client)->waitForDatagram());
    const QSharedPointer<NetworkMessage> answer = (*client)->takeMessage();
    EXPECT_TRUE(answer != nullptr && answer->type() == NetworkMessageType::UdpPingResponse);
    return session;
  }

  // Talks into room 5. `marker` must hear it: once it has, the relay has finished the datagram
  // and every other recipient has it too.
  void talk(UdpTestClient *talker, UdpTestClient *marker) {
    drain();
    talker->send(TransmitOpusFrameCommand(kRoomId, MorvekAudioFrame("opus", 1, 960)), m_port);
    ASSERT_TRUE(marker->waitForDatagram());
    drain();
    EXPECT_TRUE(heard(marker));
  }

  static bool heard(UdpTestClient *client) {
    bool any = false;
    while (client->hasPendingDatagram()) {
      const QSharedPointer<NetworkMessage> message = client->takeMessage();
      any = any || (message != nullptr && message->type() == NetworkMessageType::OpusFrameEvent);
    }
    return any;
  }

  quint16 m_port = 0;
  QThread *m_udpThread = nullptr;
  std::vector<std::unique_ptr<UdpTestClient>> m_clients;
};

TEST_F(UdpDatagramProcessorHandlerTest, MembershipAndEchoChangesCountFromTheNextDatagram) {
  UdpTestClient *talker = nullptr;
  UdpTestClient *joiner = nullptr;
  UdpTestClient *marker = nullptr;
  UserSession *talkerSession = logIn(1, &talker);
  logIn(2, &joiner);
  logIn(3, &marker);
  // User 3 joins first: hearing it shows that a frame has been relayed.
  join(3);
  talk(talker, marker);
  EXPECT_FALSE(heard(joiner));
  EXPECT_FALSE(heard(talker));

  join(2);
  talkerSession->setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings(true, false, false));
  talk(talker, marker);
  EXPECT_TRUE(heard(joiner));
  EXPECT_TRUE(heard(talker));

  engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(2, kRoomId);
  talkerSession->setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings());
  talk(talker, marker);
  EXPECT_FALSE(heard(joiner));
  EXPECT_FALSE(heard(talker));
}

TEST_F(UdpDatagramProcessorHandlerTest, AnEndedSessionIsNoLongerKnownToTheRelay) {
  UdpTestClient *ended = nullptr;
  UdpTestClient *other = nullptr;
  UserSession *session = logIn(1, &ended);
  logIn(2, &other);
  delete session;
  drain();
  LogCapture log;
  ended->send(UdpPingRequest(2), m_port);
  other->send(UdpPingRequest(3), m_port);
  ASSERT_TRUE(other->waitForDatagram());
  drain();
  EXPECT_FALSE(ended->hasPendingDatagram());
  // The push-token manager's failing fetch may warn in the same window; only the relay counts.
  EXPECT_EQ(log.texts(QtWarningMsg).filter(QStringLiteral("UdpConnection")),
            QStringList{"UdpConnection not found by userSessionIdHash"});
}

}  // namespace
