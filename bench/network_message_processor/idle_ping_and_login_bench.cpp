// Two costs of a server with many sessions, each against a baseline in the same run.
// BM_IdlePing/N: N logged-in sessions that stay idle (their clients are bare descriptors that
// ping at the rate of one ping per session every 30 s) and one probe that pings and waits for
// the answer, with 10 ms of idle event loop after each probe ping. cpu_us_per_ping is the
// process CPU time of the whole run over every ping served; it must not grow with N (compare
// the 500 and 5000 rows).
// BM_Logins8: 8 connections that each log in once per iteration (real password hash) against
// BM_BareVerify8, the same 8 verifications called one after another on one thread; the ratio of
// their items per second is what the login path costs around the hash.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <ctime>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "DataFrame.h"
#include "LoopbackServer.h"
#include "MorvekServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "StorageCache.h"
#include "User.h"
#include "UserDao.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/LoginRequest.h"

namespace {

using client_server_protocol::LoginRequest;
using client_server_protocol::TcpPingRequest;

const QString kPassword = QStringLiteral("correct horse battery staple");

double processCpuMicros() {
  timespec spec{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spec);
  return double(spec.tv_sec) * 1e6 + double(spec.tv_nsec) / 1e3;
}

QByteArray frameOf(const client_server_protocol::NetworkMessage &message) {
  return DataFrame(message.toByteArray(false)).toByteArray();
}

// Counts the frames a client socket reads.
struct FrameCounter {
  QByteArray buffer;
  qint64 frames = 0;

  void read(QTcpSocket *socket) {
    buffer.append(socket->readAll());
    while (!DataFrame::readFrom(&buffer, 1 << 24).isNull()) {
      ++frames;
    }
  }
};

// Wired as the application wires it.
void wire(MorvekServer *server, NetworkMessageProcessor *processor) {
  QObject::connect(server, &MorvekServer::networkMessage, processor,
                   &NetworkMessageProcessor::onNetworkMessage);
}

// Both wait in the event loop without spinning, so that the process CPU time is the server's.
void runUntil(const std::function<bool()> &done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void idleFor(int millis) {
  QEventLoop loop;
  QTimer::singleShot(millis, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_IdlePing(benchmark::State &state) {
  QuietMessages quiet;
  const int sessions = int(state.range(0));
  LoopbackServer loopback;
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  wire(loopback.server(), &processor);
  std::vector<int> idle;
  idle.reserve(sessions);
  for (int i = 0; i < sessions; ++i) {
    idle.push_back(loopback.connectDescriptor(loopback.createSession(i + 1)));
  }
  const LoopbackServer::Client probe = loopback.connect(loopback.createSession(sessions + 1));
  FrameCounter answers;
  QObject::connect(probe.socket, &QTcpSocket::readyRead, [&] { answers.read(probe.socket); });
  idleFor(200);

  const QByteArray ping = frameOf(TcpPingRequest(1, 0, 0));
  // One ping per session every 30 s, in the 10 ms each iteration idles.
  const double backgroundPerIteration = sessions * 10.0 / 30000.0;
  double backgroundDue = 0;
  qint64 background = 0;
  size_t next = 0;
  char sink[4096];
  const double cpuBefore = processCpuMicros();
  for (auto _ : state) {
    for (backgroundDue += backgroundPerIteration; backgroundDue >= 1; backgroundDue -= 1) {
      const int descriptor = idle[next++ % idle.size()];
      static_cast<void>(::write(descriptor, ping.constData(), size_t(ping.size())));
      while (::recv(descriptor, sink, sizeof sink, MSG_DONTWAIT) > 0) {
      }
      ++background;
    }
    const qint64 target = answers.frames + 1;
    probe.socket->write(ping);
    runUntil([&] { return answers.frames >= target; });
    idleFor(10);
  }
  const double cpu = processCpuMicros() - cpuBefore;
  state.counters["cpu_us_per_ping"] = cpu / double(state.iterations() + background);
  for (const int descriptor : idle) {
    ::close(descriptor);
  }
}
BENCHMARK(BM_IdlePing)->Arg(500)->Arg(5000)->Iterations(300)->UseRealTime()->Unit(
    benchmark::kMillisecond);

constexpr int kParallelLogins = 8;

void BM_Logins8(benchmark::State &state) {
  QuietMessages quiet;
  LoopbackServer loopback;
  loopback.storage()->userDao()->insertOrReplaceUser(
      User(1, QStringLiteral("user"), User::passwordHashFromPassword(kPassword),
           UserStatus::Active, false, UserProperties(), 1, 1));
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  wire(loopback.server(), &processor);
  std::vector<LoopbackServer::Client> clients;
  std::vector<std::unique_ptr<FrameCounter>> counters;
  for (int i = 0; i < kParallelLogins; ++i) {
    clients.push_back(loopback.connect(loopback.createSession(100 + i)));
    counters.push_back(std::make_unique<FrameCounter>());
    QObject::connect(clients.back().socket, &QTcpSocket::readyRead,
                     [socket = clients.back().socket, counter = counters.back().get()] {
                       counter->read(socket);
                     });
  }
  idleFor(100);
  qint32 requestId = 0;
  for (auto _ : state) {
    const auto answered = [&] {
      qint64 frames = 0;
      for (const auto &counter : counters) {
        frames += counter->frames;
      }
      return frames;
    };
    // The connections are bound already, so a login's answer is all they receive.
    const qint64 target = answered() + kParallelLogins;
    for (const LoopbackServer::Client &client : clients) {
      client.socket->write(frameOf(LoginRequest(++requestId, QStringLiteral("user"), kPassword,
                                                ClientType::Windows, QString(), false)));
    }
    runUntil([&] { return answered() >= target; });
  }
  state.SetItemsProcessed(state.iterations() * kParallelLogins);
}
BENCHMARK(BM_Logins8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareVerify8(benchmark::State &state) {
  const QString hash = User::passwordHashFromPassword(kPassword);
  for (auto _ : state) {
    for (int i = 0; i < kParallelLogins; ++i) {
      benchmark::DoNotOptimize(User::verifyPassword(kPassword, hash));
    }
  }
  state.SetItemsProcessed(state.iterations() * kParallelLogins);
}
BENCHMARK(BM_BareVerify8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
