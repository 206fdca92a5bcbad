// What an import of 1,000 users with passwords costs the rest of the server, in one run:
// - hold_ms: the main thread's longest hold while the import runs, as the largest gap between
//   two turns of a 1 ms timer on the main thread, next to hash_ms, the median time of one new
//   password hash; hold_alone_ms is the same gap with the logins alone (what the machine's own
//   scheduling adds).
// - login_ratio: logins per second of 8 connections that keep logging in during the import,
//   over logins per second of the same connections with nothing else to do.
// Every hash, the logins' included, runs kBenchIterationCount PBKDF2 rounds instead of the
// stored count (a hash of hundreds of ms would make one run take a quarter of an hour): the hold
// is measured against the hash it is run with, and the hashes stay off the main thread either way.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "DataFrame.h"
#include "Engine.h"
#include "LoopbackServer.h"
#include "MorvekServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"

namespace {

using namespace client_server_protocol;

const QString kPassword = QStringLiteral("correct horse battery staple");
constexpr int kImportedUsers = 1000;
constexpr int kParallelLogins = 8;
constexpr qint64 kLoginsAloneMillis = 5000;
constexpr int kBenchIterationCount = 20000;

QByteArray frameOf(const NetworkMessage &message) {
  return DataFrame(message.toByteArray(false)).toByteArray();
}

// Counts the login answers and notes the import's answer among what a client socket reads.
struct AnswerReader {
  QByteArray buffer;
  qint64 logins = 0;
  qint64 failedLogins = 0;
  bool importAnswered = false;
  bool importFailed = false;

  void read(QTcpSocket *socket) {
    buffer.append(socket->readAll());
    for (DataFrame frame = DataFrame::readFrom(&buffer, 1 << 24); !frame.isNull();
         frame = DataFrame::readFrom(&buffer, 1 << 24)) {
      const std::unique_ptr<NetworkMessage> message(
          NetworkMessage::createFromByteArray(frame.data()));
      if (const auto *login = dynamic_cast<const LoginResponse *>(message.get())) {
        ++logins;
        if (login->status() != LoginResponseStatus::Success) {
          ++failedLogins;
        }
      } else if (const auto *imported = dynamic_cast<const ImportUsersResponse *>(message.get())) {
        importAnswered = true;
        importFailed = imported->error().isError();
      }
    }
  }
};

// The largest gap between two turns of the main event loop since the last reset.
class HoldProbe {
 public:
  HoldProbe() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      const qint64 now = m_clock.nsecsElapsed();
      m_longest = std::max(m_longest, now - m_last);
      m_last = now;
    });
    m_clock.start();
    m_timer.start();
  }

  void reset() {
    m_last = m_clock.nsecsElapsed();
    m_longest = 0;
  }
  double longestMillis() const { return double(m_longest) / 1e6; }

 private:
  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_longest = 0;
};

void runUntil(const std::function<bool()> &done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

double medianHashMillis() {
  std::vector<double> millis;
  for (int i = 0; i < 7; ++i) {
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(User::passwordHashFromPassword(kPassword));
    millis.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(millis.begin(), millis.end());
  return millis[millis.size() / 2];
}

QList<UserToImport> usersToImport() {
  QList<UserToImport> entries;
  for (int i = 0; i < kImportedUsers; ++i) {
    UserToImport entry;
    entry.m_isNull = false;
    entry.m_userName = QStringLiteral("imported%1").arg(i);
    entry.m_password = QStringLiteral("imported-pw-%1").arg(i);
    entries.append(entry);
  }
  return entries;
}

void BM_ImportUsersBesideLogins(benchmark::State &state) {
  QuietMessages quiet;
  User::setPasswordHashIterationCountForTests(kBenchIterationCount);
  const double hashMillis = medianHashMillis();
  LoopbackServer loopback;
  NetworkMessageProcessor processor(loopback.start(), nullptr);
  QObject::connect(loopback.server(), &MorvekServer::networkMessage, &processor,
                   &NetworkMessageProcessor::onNetworkMessage);
  // Through the engine, so that the imported users take the ids after theirs.
  UserEngine *users = loopback.engine()->userEngine();
  const qint64 adminId = users->nextUserId();
  users->createUser(User(adminId, QStringLiteral("admin"), QString(), UserStatus::Active, true,
                         UserProperties(), 1, 1));
  users->createUser(User(users->nextUserId(), QStringLiteral("user"),
                         User::passwordHashFromPassword(kPassword), UserStatus::Active, false,
                         UserProperties(), 1, 1));

  const LoopbackServer::Client admin = loopback.connect(loopback.createSession(adminId));
  AnswerReader adminAnswers;
  QObject::connect(admin.socket, &QTcpSocket::readyRead,
                   [&] { adminAnswers.read(admin.socket); });
  std::vector<LoopbackServer::Client> clients;
  std::vector<std::unique_ptr<AnswerReader>> readers;
  for (int i = 0; i < kParallelLogins; ++i) {
    clients.push_back(loopback.connect(loopback.createSession(100 + i)));
    readers.push_back(std::make_unique<AnswerReader>());
    QObject::connect(clients.back().socket, &QTcpSocket::readyRead,
                     [socket = clients.back().socket, reader = readers.back().get()] {
                       reader->read(socket);
                     });
  }
  const auto answered = [&] {
    qint64 logins = 0;
    for (const auto &reader : readers) {
      logins += reader->logins;
    }
    return logins;
  };
  qint32 requestId = 0;
  // Rounds of one login per connection until stop() holds; the logins answered and the time.
  const auto logInUntil = [&](const std::function<bool()> &stop) {
    const qint64 before = answered();
    QElapsedTimer clock;
    clock.start();
    while (!stop()) {
      const qint64 target = answered() + kParallelLogins;
      for (const LoopbackServer::Client &client : clients) {
        client.socket->write(frameOf(LoginRequest(++requestId, QStringLiteral("user"), kPassword,
                                                  ClientType::Windows, QString(), false)));
      }
      runUntil([&] { return answered() >= target; });
    }
    return std::pair(answered() - before, double(clock.nsecsElapsed()) / 1e9);
  };

  HoldProbe probe;
  QElapsedTimer warmUp;
  warmUp.start();
  runUntil([&] { return warmUp.elapsed() >= 100; });
  double holdAloneMillis = 0;
  double holdMillis = 0;
  double loginsAlonePerSecond = 0;
  double loginsDuringImportPerSecond = 0;
  double importSeconds = 0;
  for (auto _ : state) {
    probe.reset();
    QElapsedTimer alone;
    alone.start();
    const auto [loginsAlone, aloneSeconds] =
        logInUntil([&] { return alone.elapsed() >= kLoginsAloneMillis; });
    holdAloneMillis = probe.longestMillis();
    loginsAlonePerSecond = double(loginsAlone) / aloneSeconds;

    probe.reset();
    QElapsedTimer import;
    import.start();
    admin.socket->write(frameOf(ImportUsersRequest(++requestId, usersToImport())));
    const auto [loginsDuringImport, duringSeconds] =
        logInUntil([&] { return adminAnswers.importAnswered; });
    importSeconds = double(import.nsecsElapsed()) / 1e9;
    holdMillis = probe.longestMillis();
    loginsDuringImportPerSecond = double(loginsDuringImport) / duringSeconds;
  }
  qint64 failedLogins = 0;
  for (const auto &reader : readers) {
    failedLogins += reader->failedLogins;
  }
  const qsizetype userCount = users->allUsers().size();
  if (adminAnswers.importFailed || failedLogins > 0 || userCount != 2 + kImportedUsers) {
    const std::string error = QStringLiteral("import failed: %1, failed logins: %2, users: %3")
                                  .arg(adminAnswers.importFailed)
                                  .arg(failedLogins)
                                  .arg(userCount)
                                  .toStdString();
    state.SkipWithError(error.c_str());
  }
  User::setPasswordHashIterationCountForTests(User::kPasswordHashIterationCount);
  state.counters["hash_ms"] = hashMillis;
  state.counters["hold_ms"] = holdMillis;
  state.counters["hold_alone_ms"] = holdAloneMillis;
  state.counters["hold_to_hash"] = holdMillis / hashMillis;
  state.counters["import_s"] = importSeconds;
  state.counters["logins_alone_per_s"] = loginsAlonePerSecond;
  state.counters["logins_import_per_s"] = loginsDuringImportPerSecond;
  state.counters["login_ratio"] = loginsDuringImportPerSecond / loginsAlonePerSecond;
}
BENCHMARK(BM_ImportUsersBesideLogins)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
