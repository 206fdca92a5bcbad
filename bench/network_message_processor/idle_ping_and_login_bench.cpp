// Two costs of a server with many sessions, each against a baseline in the same run.
// BM_IdlePing/N: N logged-in sessions that stay idle (their clients are bare descriptors that
// ping at the rate of one ping per session every 30 s) and one probe that pings and waits for
// the answer, with 10 ms of idle event loop after each probe ping. cpu_us_per_ping is the
// process CPU time of the whole run over every ping served; it must not grow with N (compare
// the 500 and 5000 rows).
// BM_Logins8, BM_LoginUnderFlood and BM_LoginsBesideAFloodedName: logins at the real hash
// strength, each against its baseline in the same iteration (see each one's comment).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "DataFrame.h"
#include "LoopbackServer.h"
#include "MorvekServer.h"
#include "NetworkMessageProcessor.h"
#include "PasswordVerifier.h"
#include "QuietMessages.h"
#include "StorageCache.h"
#include "TcpConnectionPool.h"
#include "User.h"
#include "UserDao.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "LoginThrottle.h"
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

// As many threads as the login pool has.
int loginThreadCount() {
  return std::max(1, std::min(PasswordVerifier::kMaxThreadCount, QThread::idealThreadCount()));
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A client socket with the frames it has read counted.
struct CountedClient {
  QTcpSocket *socket = nullptr;
  std::unique_ptr<FrameCounter> counter = std::make_unique<FrameCounter>();
};

CountedClient countedClient(LoopbackServer *loopback, qint64 userId,
                            const QHostAddress &sourceAddress) {
  CountedClient client;
  client.socket = loopback->connect(loopback->createSession(userId), sourceAddress).socket;
  QObject::connect(client.socket, &QTcpSocket::readyRead,
                   [socket = client.socket, counter = client.counter.get()] {
                     counter->read(socket);
                   });
  return client;
}

qint64 framesRead(const std::vector<CountedClient> &clients) {
  qint64 frames = 0;
  for (const CountedClient &client : clients) {
    frames += client.counter->frames;
  }
  return frames;
}

// A server with one user of a real (current strength) hash.
void addUser(LoopbackServer *loopback) {
  loopback->storage()->userDao()->insertOrReplaceUser(
      User(1, QStringLiteral("user"), User::passwordHashFromPassword(kPassword),
           UserStatus::Active, false, UserProperties(), 1, 1));
}

QByteArray loginFrame(qint32 requestId, const QString &userName, const QString &password) {
  return frameOf(
      LoginRequest(requestId, userName, password, ClientType::Windows, QString(), false));
}

// BM_Logins8: each iteration, 8 connections, each from its own loopback address (the server
// lets one address have only 2 checks running), log in once, and the same 8 verifications run
// bare on as many threads as the login pool has. Both halves of an iteration run under the same
// machine load; "ratio" is logins per second over bare verifications per second.
void BM_Logins8(benchmark::State &state) {
  QuietMessages quiet;
  LoopbackServer loopback;
  addUser(&loopback);
  const QString hash = User::passwordHashFromPassword(kPassword);
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  wire(loopback.server(), &processor);
  std::vector<CountedClient> clients;
  for (int i = 0; i < kParallelLogins; ++i) {
    clients.push_back(countedClient(&loopback, 100 + i,
                                    QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1))));
  }
  idleFor(100);
  const int threadCount = loginThreadCount();
  double bareSeconds = 0;
  double loginSeconds = 0;
  qint32 requestId = 0;
  for (auto _ : state) {
    const auto bareStart = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
      threads.emplace_back([&] {
        while (next.fetch_add(1) < kParallelLogins) {
          benchmark::DoNotOptimize(User::verifyPassword(kPassword, hash));
        }
      });
    }
    for (std::thread &thread : threads) {
      thread.join();
    }
    bareSeconds += secondsSince(bareStart);

    const auto loginStart = std::chrono::steady_clock::now();
    // The connections are bound already, so a login's answer is all they receive.
    const qint64 target = framesRead(clients) + kParallelLogins;
    for (const CountedClient &client : clients) {
      client.socket->write(loginFrame(++requestId, QStringLiteral("user"), kPassword));
    }
    runUntil([&] { return framesRead(clients) >= target; });
    loginSeconds += secondsSince(loginStart);
  }
  const double items = double(state.iterations()) * kParallelLogins;
  state.counters["logins_per_s"] = items / loginSeconds;
  state.counters["bare_verifications_per_s"] = items / bareSeconds;
  state.counters["ratio"] = bareSeconds / loginSeconds;
  state.counters["threads"] = threadCount;
}
BENCHMARK(BM_Logins8)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int kFloodConnections = 8;

// BM_LoginUnderFlood: each iteration, one client at 127.0.0.1 logs in alone, then again while
// 8 connections from 127.0.0.2 keep a wrong login with a new user name each outstanding at all
// times (each answer brings the next). "ratio" is the login time under the flood over the time
// alone.
void BM_LoginUnderFlood(benchmark::State &state) {
  QuietMessages quiet;
  LoopbackServer loopback;
  addUser(&loopback);
  // Made once per process; not inside the first flooded login.
  benchmark::DoNotOptimize(User::dummyPasswordHash());
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  wire(loopback.server(), &processor);
  std::vector<CountedClient> legitimate;
  legitimate.push_back(countedClient(&loopback, 100, QHostAddress::LocalHost));
  const QHostAddress floodAddress(QStringLiteral("127.0.0.2"));
  std::vector<CountedClient> flood;
  bool isFlooding = false;
  qint64 outstanding = 0;
  qint64 floodAnswers = 0;
  qint32 requestId = 0;
  qint64 nameNumber = 0;
  const auto sendWrongLogin = [&](QTcpSocket *socket) {
    ++outstanding;
    socket->write(loginFrame(++requestId, QStringLiteral("guess%1").arg(++nameNumber),
                             QStringLiteral("wrong")));
  };
  for (int i = 0; i < kFloodConnections; ++i) {
    flood.push_back(countedClient(&loopback, 200 + i, floodAddress));
    QObject::connect(flood.back().socket, &QTcpSocket::readyRead,
                     [&, socket = flood.back().socket, counter = flood.back().counter.get(),
                      seen = qint64(0)]() mutable {
                       for (; seen < counter->frames; ++seen) {
                         --outstanding;
                         ++floodAnswers;
                         if (isFlooding) {
                           sendWrongLogin(socket);
                         }
                       }
                     });
  }
  idleFor(100);
  // What the connections were sent when they were bound is no answer.
  outstanding = 0;
  floodAnswers = 0;
  const auto timedLogin = [&] {
    const auto start = std::chrono::steady_clock::now();
    const qint64 target = framesRead(legitimate) + 1;
    legitimate.front().socket->write(loginFrame(++requestId, QStringLiteral("user"), kPassword));
    runUntil([&] { return framesRead(legitimate) >= target; });
    return secondsSince(start);
  };
  double aloneSeconds = 0;
  double floodedSeconds = 0;
  for (auto _ : state) {
    aloneSeconds += timedLogin();

    isFlooding = true;
    for (const CountedClient &client : flood) {
      sendWrongLogin(client.socket);
    }
    // Under way: the address's checks are running and the rest wait behind them.
    const qint64 answersBefore = floodAnswers;
    runUntil([&] { return floodAnswers >= answersBefore + 2; });
    floodedSeconds += timedLogin();
    isFlooding = false;
    runUntil([&] { return outstanding == 0; });
  }
  state.counters["alone_ms"] = aloneSeconds * 1e3 / double(state.iterations());
  state.counters["flooded_ms"] = floodedSeconds * 1e3 / double(state.iterations());
  state.counters["flood_answers"] = double(floodAnswers);
  state.counters["ratio"] = floodedSeconds / aloneSeconds;
}
BENCHMARK(BM_LoginUnderFlood)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// BM_LoginsBesideAFloodedName: 8 users at 127.0.0.1 log in once each, all at once, first
// alone and then while one connection from the same address keeps 8 wrong logins for "admin"
// outstanding at all times (each answer brings the next). The flood runs from before the first
// iteration until "admin" waits the longest delay, as it does once a flood has gone on for half
// a minute. "ratio" is the logins per second beside the flood over those alone.
void BM_LoginsBesideAFloodedName(benchmark::State &state) {
  QuietMessages quiet;
  LoopbackServer loopback;
  const QString hash = User::passwordHashFromPassword(kPassword);
  for (int i = 0; i <= kParallelLogins; ++i) {
    loopback.storage()->userDao()->insertOrReplaceUser(
        User(i + 1, i == 0 ? QStringLiteral("admin") : QStringLiteral("user%1").arg(i), hash,
             UserStatus::Active, false, UserProperties(), 1, 1));
  }
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  wire(loopback.server(), &processor);
  const QHostAddress address(QHostAddress::LocalHost);
  std::vector<CountedClient> users;
  for (int i = 0; i < kParallelLogins; ++i) {
    users.push_back(countedClient(&loopback, 100 + i, address));
  }
  CountedClient attacker = countedClient(&loopback, 200, address);
  bool isFlooding = false;
  qint64 floodAnswers = 0;
  qint32 requestId = 0;
  const auto sendWrongLogin = [&] {
    attacker.socket->write(loginFrame(++requestId, QStringLiteral("admin"),
                                      QStringLiteral("wrong")));
  };
  QObject::connect(attacker.socket, &QTcpSocket::readyRead,
                   [&, seen = qint64(0)]() mutable {
                     for (; seen < attacker.counter->frames; ++seen) {
                       ++floodAnswers;
                       if (isFlooding) {
                         sendWrongLogin();
                       }
                     }
                   });
  idleFor(100);
  floodAnswers = 0;
  isFlooding = true;
  for (int i = 0; i < kParallelLogins; ++i) {
    sendWrongLogin();
  }
  LoginThrottle *throttle = loopback.server()->loginThrottle();
  runUntil([&] {
    return throttle->delayBeforeNextCheck(address, QStringLiteral("admin")) ==
           LoginThrottle::kMaxDelayMillis;
  });
  isFlooding = false;

  const auto timedLogins = [&] {
    const auto start = std::chrono::steady_clock::now();
    // The connections are bound already, so a login's answer is all they receive.
    const qint64 target = framesRead(users) + kParallelLogins;
    for (int i = 0; i < kParallelLogins; ++i) {
      users[size_t(i)].socket->write(
          loginFrame(++requestId, QStringLiteral("user%1").arg(i + 1), kPassword));
    }
    runUntil([&] { return framesRead(users) >= target; });
    return secondsSince(start);
  };
  double aloneSeconds = 0;
  double floodedSeconds = 0;
  qint64 answersBeside = 0;
  for (auto _ : state) {
    aloneSeconds += timedLogins();

    isFlooding = true;
    const qint64 answersBefore = floodAnswers;
    for (int i = 0; i < kParallelLogins; ++i) {
      sendWrongLogin();
    }
    runUntil([&] { return floodAnswers >= answersBefore + kParallelLogins; });
    const qint64 answersAtStart = floodAnswers;
    floodedSeconds += timedLogins();
    answersBeside += floodAnswers - answersAtStart;
    isFlooding = false;
  }
  const double items = double(state.iterations()) * kParallelLogins;
  state.counters["alone_logins_per_s"] = items / aloneSeconds;
  state.counters["flooded_logins_per_s"] = items / floodedSeconds;
  state.counters["flood_answers_per_s"] = double(answersBeside) / floodedSeconds;
  state.counters["ratio"] = aloneSeconds / floodedSeconds;
  // The sessions of the logins end with their connections while the server is whole: a
  // server destroyed with them still linked trips over its own session pool.
  for (const CountedClient &client : users) {
    client.socket->abort();
  }
  attacker.socket->abort();
  runUntil([&] { return loopback.server()->tcpConnectionPool()->connectionCount() == 0; });
}
BENCHMARK(BM_LoginsBesideAFloodedName)->Iterations(10)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
