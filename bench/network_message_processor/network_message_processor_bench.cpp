// The cost of dispatching one native message through the processor on the main thread, against
// a baseline in the same run that does only the work the message needs without the processor.
// "ping_to_handler": a TCP ping through the processor (statistics, pre-login factory, handler,
// hand-over to the connection) against creating its handler and calling it directly.
// "gated_to_check": a logged-in member's room request (session look-up, expiry restart,
// permission check, factory, answer to the connection) against the permission check alone.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <memory>

#include "LoopbackServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "RequestHandler.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "TcpConnection.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "text_message/sync/TextMessagePagesRequest.h"

namespace {

constexpr qint64 kUser = 1;
constexpr qint64 kRoom = 1;
constexpr int kMessagesPerTurn = 256;
constexpr int kMessages = 20000;

void endTurn() { LoopbackServer::endTurn(); }

// A server over a fresh database with one member of one room, logged in on one connection.
struct BenchServer {
  LoopbackServer loopback;
  std::unique_ptr<NetworkMessageProcessor> processor;
  TcpConnection *connection = nullptr;

  BenchServer() {
    StorageCache *storage = loopback.storage();
    storage->userDao()->insertOrReplaceUser(User(kUser, QStringLiteral("user"), QString(),
                                                 UserStatus::Active, false, UserProperties(), 1,
                                                 1));
    storage->roomDao()->insertOrReplaceRoom(
        Room(kRoom, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
    storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(kUser, kRoom, UserToRoomRelationProperties()));
    processor = std::make_unique<NetworkMessageProcessor>(loopback.start(), nullptr);
    const LoopbackServer::Client client = loopback.connect(loopback.createSession(kUser));
    QObject::connect(client.socket, &QTcpSocket::readyRead,
                     [socket = client.socket] { socket->readAll(); });
    connection = client.connection;
    endTurn();
  }
};

template <typename Step>
double secondsFor(Step step) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 1; i <= kMessages; ++i) {
    step(i);
    if (i % kMessagesPerTurn == 0) {
      endTurn();
    }
  }
  endTurn();
  return double(timer.nsecsElapsed()) / 1e9;
}

void report(benchmark::State &state, const char *ratioName, double processorSeconds,
            double baselineSeconds) {
  const double iterations = double(state.iterations());
  state.counters["processor_s"] = processorSeconds / iterations;
  state.counters["baseline_s"] = baselineSeconds / iterations;
  state.counters[ratioName] = processorSeconds / baselineSeconds;
  state.counters["messages_per_s"] = double(kMessages) * iterations / processorSeconds;
}

void BM_TcpPing_ProcessorVsHandler(benchmark::State &state) {
  const QuietMessages quiet;
  BenchServer bench;
  const client_server_protocol::TcpPingRequest ping(1, 1000, 20);
  double processorSeconds = 0;
  double baselineSeconds = 0;
  for (auto _ : state) {
    processorSeconds +=
        secondsFor([&](int) { bench.processor->onNetworkMessage(ping, bench.connection); });
    baselineSeconds += secondsFor([&](int) {
      std::unique_ptr<RequestHandler> handler(bench.processor->createPreLoginRequestHandler(ping));
      delete handler->handle();
    });
  }
  report(state, "ping_to_handler", processorSeconds, baselineSeconds);
}
BENCHMARK(BM_TcpPing_ProcessorVsHandler)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GatedRequest_ProcessorVsCheck(benchmark::State &state) {
  const QuietMessages quiet;
  BenchServer bench;
  const client_server_protocol::TextMessagePagesRequest request(1, kRoom, 50);
  double processorSeconds = 0;
  double baselineSeconds = 0;
  bool granted = true;
  for (auto _ : state) {
    processorSeconds +=
        secondsFor([&](int) { bench.processor->onNetworkMessage(request, bench.connection); });
    baselineSeconds += secondsFor(
        [&](int) { granted &= bench.processor->checkPermission(request, kUser).isGranted(); });
  }
  if (!granted) {
    qFatal("The member must be allowed to read the room");
  }
  report(state, "gated_to_check", processorSeconds, baselineSeconds);
}
BENCHMARK(BM_GatedRequest_ProcessorVsCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
