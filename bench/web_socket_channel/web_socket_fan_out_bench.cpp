// Fan-out of one new message to the web client's WebSocket connections.
//
// BM_MessageToRoom raises the engine event of one new message in a room of 50 members while
// state.range(0) connections are open (the first 50 of them the members'): every connection
// filters the event itself, and each member's connection builds and queues its two frames
// (TextMessagesCreated and RoomUpdated). BM_BaselinePrebuiltFrame queues one prebuilt
// TextMessagesCreated frame on each of the 50 member connections in a plain loop. Their ratio
// is what building the frames costs over sending them; BM_MessageToRoom/1000 against
// BM_MessageToRoom/50 is what the 950 connections of non-members cost. The clients read the
// queued frames between iterations, untimed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <vector>

#include "Engine.h"
#include "LoopbackServer.h"
#include "QuietMessages.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "impl/WebSocketConnection.h"
#include "impl/WebSocketEventContext.h"

namespace {

constexpr int kMembers = 50;
constexpr qint64 kRoomId = 1;

void turn() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// Users 1..connections, each with one web connection over plain loopback WebSockets; users
// 1..50 are the members of room 1, which holds one message.
class WebSocketFanOut {
 public:
  explicit WebSocketFanOut(int connections) {
    m_loopback.start();
    Engine *engine = m_loopback.engine();
    UserToRoomRelationSet relations;
    for (int userId = 1; userId <= connections; ++userId) {
      engine->userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId),
                                            QStringLiteral("hash"), UserStatus::Active, false,
                                            UserProperties(), 1, 1));
      if (userId <= kMembers) {
        relations.insert(UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
      }
    }
    engine->roomEngine()->createRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1),
        relations);
    const qint64 messageId = engine->textMessageEngine()->createTextMessage(
        1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("A message of ordinary length"), TextMessageProperties());
    m_message = engine->textMessageEngine()->textMessageByTextMessageId(messageId);

    m_listener.listen(QHostAddress::LocalHost, 0);
    for (int userId = 1; userId <= connections; ++userId) {
      auto client = std::make_unique<QWebSocket>();
      QObject::connect(client.get(), &QWebSocket::textMessageReceived,
                       [this](const QString &) { ++m_received; });
      client->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_listener.serverPort())));
      QWebSocket *serverSide = nullptr;
      while (serverSide == nullptr || client->state() != QAbstractSocket::ConnectedState) {
        turn();
        if (serverSide == nullptr && m_listener.hasPendingConnections()) {
          serverSide = m_listener.nextPendingConnection();
        }
      }
      serverSide->setParent(nullptr);
      auto *connection = new http_request_processor_impl::WebSocketConnection(
          serverSide, m_loopback.createSession(userId), nullptr);
      m_connections.emplace_back(connection);
      m_clients.push_back(std::move(client));
    }
  }

  Engine *engine() const { return m_loopback.engine(); }
  const TextMessage &message() const { return m_message; }
  QWebSocket *memberSocket(int index) const { return m_connections.at(index)->webSocket(); }

  // Until the clients have read this many frames more than before.
  void readFrames(qint64 count) {
    const qint64 target = m_received + count;
    while (m_received < target) {
      turn();
    }
  }

 private:
  LoopbackServer m_loopback;
  QWebSocketServer m_listener{QStringLiteral("bench"), QWebSocketServer::NonSecureMode};
  TextMessage m_message;
  std::vector<std::unique_ptr<http_request_processor_impl::WebSocketConnection>> m_connections;
  std::vector<std::unique_ptr<QWebSocket>> m_clients;
  qint64 m_received = 0;
};

void BM_MessageToRoom(benchmark::State &state) {
  QuietMessages quiet;
  WebSocketFanOut fanOut(static_cast<int>(state.range(0)));
  const TextMessagesCreatedEngineEvent event(TextMessageSet(fanOut.message()), true);
  for (auto _ : state) {
    emit fanOut.engine()->engineEvent(event);
    state.PauseTiming();
    fanOut.readFrames(2 * kMembers);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_MessageToRoom)->Arg(kMembers)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BaselinePrebuiltFrame(benchmark::State &state) {
  QuietMessages quiet;
  WebSocketFanOut fanOut(1000);
  const TextMessagesCreatedEngineEvent event(TextMessageSet(fanOut.message()), true);
  http_request_processor_impl::WebSocketEventContext context(1, fanOut.engine());
  const QString frame =
      http_request_processor_impl::jsonEventsFromEngineEvent(context, event).first().toText();
  for (auto _ : state) {
    for (int member = 0; member < kMembers; ++member) {
      fanOut.memberSocket(member)->sendTextMessage(frame);
    }
    state.PauseTiming();
    fanOut.readFrames(kMembers);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_BaselinePrebuiltFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
