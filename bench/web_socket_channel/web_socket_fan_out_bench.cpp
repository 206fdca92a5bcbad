// Fan-out of one new message to the web client's WebSocket connections.
//
// BM_MessageToRoom raises the engine event of one new message in a room of 50 members while
// state.range(0) connections are open (the first 50 of them the members'): every connection
// filters the event itself, and each member's connection builds and queues its two frames
// (TextMessagesCreated and RoomUpdated). BM_BaselinePrebuiltFrame queues one prebuilt
// TextMessagesCreated frame on each of the 50 member connections in a plain loop. Their ratio
// is what building the frames costs over sending them; BM_MessageToRoom/1000 against
// BM_MessageToRoom/50 is what the 950 connections of non-members cost. The clients read the
// queued frames between iterations, untimed. BM_OneSessionWithStalledSocket is what one client
// that never reads costs the other sockets of its session.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>
#include <chrono>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "impl/WebSocketServer.h"

namespace {

constexpr int kMembers = 50;
constexpr qint64 kRoomId = 1;

void turn() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// The server end of the next upgrade; with a client, once that client is connected too.
QWebSocket *acceptServerSide(QWebSocketServer &listener, const QWebSocket *client) {
  QWebSocket *serverSide = nullptr;
  while (serverSide == nullptr ||
         (client != nullptr && client->state() != QAbstractSocket::ConnectedState)) {
    turn();
    if (serverSide == nullptr && listener.hasPendingConnections()) {
      serverSide = listener.nextPendingConnection();
    }
  }
  serverSide->setParent(nullptr);
  return serverSide;
}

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
      QWebSocket *serverSide = acceptServerSide(m_listener, client.get());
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

// Sockets of one user's session, all with the server's default outgoing limit, on a server of
// their own; with a stalled client, the last socket's client sends its upgrade and never reads.
// Its receive buffer is kept small so that the queue reaches the limit within the run.
class OneSessionFanOut {
 public:
  OneSessionFanOut(int sockets, bool withStalledClient) {
    using http_request_processor_impl::WebSocketServer;
    m_loopback.start();
    Engine *engine = m_loopback.engine();
    engine->userEngine()->createUser(User(1, QStringLiteral("user1"), QStringLiteral("hash"),
                                          UserStatus::Active, false, UserProperties(), 1, 1));
    UserToRoomRelationSet relations;
    relations.insert(UserToRoomRelation(1, kRoomId, UserToRoomRelationProperties()));
    engine->roomEngine()->createRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1),
        relations);
    const qint64 messageId = engine->textMessageEngine()->createTextMessage(
        1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QString(8000, QLatin1Char('m')), TextMessageProperties());
    m_message = engine->textMessageEngine()->textMessageByTextMessageId(messageId);
    UserSession *session = m_loopback.createSession(1);

    m_listener.listen(QHostAddress::LocalHost, 0);
    const int readers = withStalledClient ? sockets - 1 : sockets;
    for (int i = 0; i < sockets; ++i) {
      QWebSocket *serverSide = nullptr;
      if (i < readers) {
        auto client = std::make_unique<QWebSocket>();
        QObject::connect(client.get(), &QWebSocket::textMessageReceived,
                         [this](const QString &) { ++m_received; });
        client->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_listener.serverPort())));
        serverSide = acceptServerSide(m_listener, client.get());
        m_clients.push_back(std::move(client));
      } else {
        openStalledClient();
        serverSide = acceptServerSide(m_listener, nullptr);
      }
      auto connection =
          std::make_unique<http_request_processor_impl::WebSocketConnection>(serverSide, session,
                                                                             nullptr);
      connection->setOutgoingLimit(nullptr, WebSocketServer::kDefaultOutgoingLimitBytes,
                                   WebSocketServer::kDefaultOverLimitGraceMillis);
      if (i >= readers) {
        QObject::connect(connection.get(),
                         &http_request_processor_impl::WebSocketConnection::disconnected,
                         [this] { m_stalledDropped = true; });
      }
      m_connections.push_back(std::move(connection));
    }
    m_readers = readers;
  }
  ~OneSessionFanOut() {
    if (m_stalledDescriptor >= 0) {
      ::close(m_stalledDescriptor);
    }
  }

  // Raises the event the given number of times and waits until every reading client has read
  // all it was sent; returns the frames they read.
  qint64 raise(const EngineEvent &event, int times) {
    const qint64 before = m_received;
    for (int i = 0; i < times; ++i) {
      emit m_loopback.engine()->engineEvent(event);
    }
    // Each raise sends the same frames to every socket, so the first one sets the count.
    if (m_framesPerRaise == 0) {
      while (m_received == before) {
        turn();
      }
      const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      while (std::chrono::steady_clock::now() < settle) {
        turn();
      }
      m_framesPerRaise = (m_received - before) / (qint64(m_readers) * times);
      return m_received - before;
    }
    const qint64 target = before + m_framesPerRaise * m_readers * times;
    while (m_received < target) {
      turn();
    }
    return m_received - before;
  }

  const TextMessage &message() const { return m_message; }
  bool stalledDropped() const { return m_stalledDropped; }

 private:
  void openStalledClient() {
    m_stalledDescriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    const int receiveBuffer = 4096;
    ::setsockopt(m_stalledDescriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer,
                 sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_listener.serverPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(m_stalledDescriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const QByteArray upgrade = QByteArrayLiteral(
                                   "GET / HTTP/1.1\r\nHost: 127.0.0.1:") +
                               QByteArray::number(m_listener.serverPort()) +
                               QByteArrayLiteral(
                                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                   "Sec-WebSocket-Key: c3RhbGxlZCBjbGllbnQxMg==\r\n"
                                   "Sec-WebSocket-Version: 13\r\n\r\n");
    ::write(m_stalledDescriptor, upgrade.constData(), upgrade.size());
  }

  LoopbackServer m_loopback;
  QWebSocketServer m_listener{QStringLiteral("bench"), QWebSocketServer::NonSecureMode};
  TextMessage m_message;
  std::vector<std::unique_ptr<http_request_processor_impl::WebSocketConnection>> m_connections;
  std::vector<std::unique_ptr<QWebSocket>> m_clients;
  int m_stalledDescriptor = -1;
  int m_readers = 0;
  qint64 m_framesPerRaise = 0;
  qint64 m_received = 0;
  bool m_stalledDropped = false;
};

// Frames per second to 200 sockets of one session while one of them never reads, against the
// same 200 all reading, on two servers measured in alternate rounds of 10 raised events each.
// "ratio" is the rate with all reading over the rate with the stalled socket; the stalled
// socket is over its limit after a few thousand events and dropped 5 s later ("dropped").
// "ratio_until_dropped" takes only the rounds in which the stalled socket was still open.
void BM_OneSessionWithStalledSocket(benchmark::State &state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSockets = 200;
  constexpr int kRaisesPerRound = 10;
  QuietMessages quiet;
  OneSessionFanOut allReading(kSockets, false);
  OneSessionFanOut oneStalled(kSockets, true);
  const TextMessagesCreatedEngineEvent readingEvent(TextMessageSet(allReading.message()), true);
  const TextMessagesCreatedEngineEvent stalledEvent(TextMessageSet(oneStalled.message()), true);
  allReading.raise(readingEvent, 1);
  oneStalled.raise(stalledEvent, 1);
  struct Rate {
    qint64 frames = 0;
    Clock::duration time{};
    double perSecond() const {
      return double(frames) / std::chrono::duration<double>(time).count();
    }
  };
  Rate reading, stalled, readingUntilDropped, stalledUntilDropped;
  for (auto _ : state) {
    const bool open = !oneStalled.stalledDropped();
    Clock::time_point start = Clock::now();
    const qint64 readingFrames = allReading.raise(readingEvent, kRaisesPerRound);
    const Clock::duration readingTime = Clock::now() - start;
    start = Clock::now();
    const qint64 stalledFrames = oneStalled.raise(stalledEvent, kRaisesPerRound);
    const Clock::duration stalledTime = Clock::now() - start;
    reading.frames += readingFrames;
    reading.time += readingTime;
    stalled.frames += stalledFrames;
    stalled.time += stalledTime;
    if (open) {
      readingUntilDropped.frames += readingFrames;
      readingUntilDropped.time += readingTime;
      stalledUntilDropped.frames += stalledFrames;
      stalledUntilDropped.time += stalledTime;
    }
  }
  state.counters["frames_per_s_all_reading"] = reading.perSecond();
  state.counters["frames_per_s_one_stalled"] = stalled.perSecond();
  state.counters["ratio"] = reading.perSecond() / stalled.perSecond();
  if (stalledUntilDropped.frames > 0) {
    state.counters["ratio_until_dropped"] =
        readingUntilDropped.perSecond() / stalledUntilDropped.perSecond();
  }
  state.counters["dropped"] = oneStalled.stalledDropped() ? 1 : 0;
}
BENCHMARK(BM_OneSessionWithStalledSocket)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
