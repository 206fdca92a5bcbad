// The cost on the main thread of relaying one scalable camera frame to every session watching
// the room, against a baseline in the same run that only hands one prepared event to the same
// connections. The relay chooses the receivers from the sessions' intercom summaries and the
// room's members, and lets each receiver's quality manager number and cut the frame.
// "relay_to_send": the handler per frame against the bare hand-over; receivers confirm every
// event between frames, outside the timing, as clients do.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <memory>

#include "FlatSet.h"
#include "LoopbackServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "RequestHandler.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "SvcVideoQualityManager.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "User.h"
#include "UserDao.h"
#include "UserIntercomSummary.h"
#include "UserSession.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UtcClock.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"

namespace {

constexpr qint64 kRoom = 1;
constexpr qint64 kSender = 1;
constexpr int kFrames = 400;
constexpr int kFramesPerTurn = 8;

void endTurn() { LoopbackServer::endTurn(); }

SvcVideoFrame frame(qint32 sequenceNumber) {
  return SvcVideoFrame(sequenceNumber, sequenceNumber % 30 == 0,
                       {SvcVideoFrameLayer(QSize(160, 90), 0, QByteArray(200, 'l')),
                        SvcVideoFrameLayer(QSize(320, 180), 1, QByteArray(800, 'm')),
                        SvcVideoFrameLayer(QSize(640, 360), 2, QByteArray(3000, 'h'))},
                       QSize(640, 360));
}

// A server over a fresh database: the sender and `receivers` watching members of one room, each
// receiver with a session bound to one loopback connection whose client discards what it reads.
struct BenchServer {
  LoopbackServer loopback;
  std::unique_ptr<NetworkMessageProcessor> processor;
  UserSession *sender = nullptr;
  QList<UserSession *> receivers;
  TcpConnectionList connections;

  explicit BenchServer(int receiverCount) {
    StorageCache *storage = loopback.storage();
    storage->roomDao()->insertOrReplaceRoom(
        Room(kRoom, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
    for (qint64 userId = kSender; userId <= kSender + receiverCount; ++userId) {
      storage->userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                   QString(), UserStatus::Active, false,
                                                   UserProperties(), 1, 1));
      storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
          UserToRoomRelation(userId, kRoom, UserToRoomRelationProperties()));
    }
    processor = std::make_unique<NetworkMessageProcessor>(loopback.start(), nullptr);
    const FlatSet<qint64> room(QList<qint64>{kRoom});
    sender = loopback.createSession(kSender);
    sender->setUserIntercomSummary(UserIntercomSummary(kSender, {}, {}, {}, room));
    for (qint64 userId = kSender + 1; userId <= kSender + receiverCount; ++userId) {
      UserSession *receiver = loopback.createSession(userId);
      receiver->setUserIntercomSummary(UserIntercomSummary(userId, {}, {}, room, {}));
      receivers.append(receiver);
      const LoopbackServer::Client client = loopback.connect(receiver);
      QObject::connect(client.socket, &QTcpSocket::readyRead,
                       [socket = client.socket] { socket->readAll(); });
      connections.append(client.connection);
    }
    endTurn();
  }
};

void BM_SvcVideoFrame_RelayVsSend(benchmark::State &state) {
  const QuietMessages quiet;
  BenchServer bench(int(state.range(0)));
  qint64 nextEventId = 1;
  double relaySeconds = 0;
  double baselineSeconds = 0;
  qsizetype pendingAfter = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    for (int index = 1; index <= kFrames; ++index) {
      const client_server_protocol::TransmitSvcVideoFrameRequest request(index, frame(index));
      timer.start();
      std::unique_ptr<RequestHandler> handler(
          bench.processor->createRequestHandler(request, kSender, bench.sender->userSessionId()));
      delete handler->handle();
      relaySeconds += double(timer.nsecsElapsed()) / 1e9;
      const client_server_protocol::SvcVideoFrameEventConfirmationCommand confirmation(
          nextEventId++, currentUtcMillis());
      for (UserSession *receiver : std::as_const(bench.receivers)) {
        receiver->svcVideoQualityManager()->onFrameConfirmation(confirmation);
      }
      if (index % kFramesPerTurn == 0) {
        endTurn();
      }
    }
    endTurn();
    for (int index = 1; index <= kFrames; ++index) {
      const client_server_protocol::SvcVideoFrameEvent event(index, kSender, frame(index));
      timer.start();
      bench.connections.sendToClients(event);
      baselineSeconds += double(timer.nsecsElapsed()) / 1e9;
      if (index % kFramesPerTurn == 0) {
        endTurn();
      }
    }
    endTurn();
  }
  for (UserSession *receiver : std::as_const(bench.receivers)) {
    pendingAfter += receiver->svcVideoQualityManager()->pendingFrameCount();
  }
  if (pendingAfter != 0) {
    qFatal("Every relayed event must have been confirmed");
  }
  const double frames = double(kFrames) * double(state.iterations());
  state.counters["relay_us_per_frame"] = relaySeconds / frames * 1e6;
  state.counters["send_us_per_frame"] = baselineSeconds / frames * 1e6;
  state.counters["relay_to_send"] = relaySeconds / baselineSeconds;
}
BENCHMARK(BM_SvcVideoFrame_RelayVsSend)
    ->Arg(16)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
