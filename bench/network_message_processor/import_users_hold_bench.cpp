// What an import of 1,000 users with passwords, and a directory sync of 1,000 new users, cost the
// rest of the server, each in one run:
// - hold_ms: the main thread's longest hold while the import (or the sync) runs, as the largest
//   gap between two turns of a 1 ms timer on the main thread, next to hash_ms, the median time of
//   one new password hash; hold_alone_ms is the same gap with the logins alone (what the
//   machine's own scheduling adds). hold_cpu_ms is the largest main-thread CPU time between two
//   turns, the work itself without the waits for the disk's sync at each COMMIT or for a CPU;
//   holds_over_50ms counts the wall gaps past 50 ms.
// - login_ratio: logins per second of 8 connections that keep logging in during the import (or
//   the sync), over logins per second of the same connections with nothing else to do.
// The directory is a stub on loopback, on a thread of its own, that answers the bind and then the
// search with all its entries at once.
// Every hash, the logins' included, runs kBenchIterationCount PBKDF2 rounds instead of the
// stored count (a hash of hundreds of ms would make one run take a quarter of an hour): the hold
// is measured against the hash it is run with, and the hashes stay off the main thread either way.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "DataFrame.h"
#include "DirectoryServerOptions.h"
#include "DirectoryServerSynchronizer.h"
#include "Engine.h"
#include "HostPort.h"
#include "LoopbackServer.h"
#include "MorvekServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "RawLdapPeer.h"
#include "ServerPropertyEngine.h"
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
constexpr int kDirectoryUsers = 1000;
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
    LoopbackServer::readMessages(socket, &buffer, [this](const NetworkMessage &message) {
      if (const auto *login = dynamic_cast<const LoginResponse *>(&message)) {
        ++logins;
        if (login->status() != LoginResponseStatus::Success) {
          ++failedLogins;
        }
      } else if (const auto *imported = dynamic_cast<const ImportUsersResponse *>(&message)) {
        importAnswered = true;
        importFailed = imported->error().isError();
      }
    });
  }
};

// The largest gaps between two turns of the main event loop since the last reset: in wall time,
// and in the main thread's own CPU time (what its work took, without the waits for the disk or
// for a CPU), with how many wall gaps passed 50 ms.
class HoldProbe {
 public:
  HoldProbe() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      const qint64 now = m_clock.nsecsElapsed();
      const qint64 cpuNow = threadCpuNanos();
      m_longest = std::max(m_longest, now - m_last);
      m_longestCpu = std::max(m_longestCpu, cpuNow - m_lastCpu);
      m_over50 += now - m_last > 50 * 1000 * 1000 ? 1 : 0;
      m_last = now;
      m_lastCpu = cpuNow;
    });
    m_clock.start();
    m_timer.start();
  }

  void reset() {
    m_last = m_clock.nsecsElapsed();
    m_lastCpu = threadCpuNanos();
    m_longest = 0;
    m_longestCpu = 0;
    m_over50 = 0;
  }
  double longestMillis() const { return double(m_longest) / 1e6; }
  double longestCpuMillis() const { return double(m_longestCpu) / 1e6; }
  int holdsOver50Millis() const { return m_over50; }

 private:
  static qint64 threadCpuNanos() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000 * 1000 * 1000 + time.tv_nsec;
  }

  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_lastCpu = 0;
  qint64 m_longest = 0;
  qint64 m_longestCpu = 0;
  int m_over50 = 0;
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

struct Holds {
  double millis = 0;
  double cpuMillis = 0;
  int over50Millis = 0;

  static Holds of(const HoldProbe &probe) {
    return {probe.longestMillis(), probe.longestCpuMillis(), probe.holdsOver50Millis()};
  }
};

// A server with one user who keeps logging in over kParallelLogins connections, and an admin
// connection that the import is sent on; the hold probe runs from the start.
class LoginLoad {
 public:
  LoginLoad() : m_processor(m_loopback.start(), nullptr) {
    QObject::connect(m_loopback.server(), &MorvekServer::networkMessage, &m_processor,
                     &NetworkMessageProcessor::onNetworkMessage);
    // Through the engine, so that the users made later take the ids after theirs.
    UserEngine *users = m_loopback.engine()->userEngine();
    const qint64 adminId = users->nextUserId();
    users->createUser(User(adminId, QStringLiteral("admin"), QString(), UserStatus::Active, true,
                           UserProperties(), 1, 1));
    users->createUser(User(users->nextUserId(), QStringLiteral("user"),
                           User::passwordHashFromPassword(kPassword), UserStatus::Active, false,
                           UserProperties(), 1, 1));
    m_admin = m_loopback.connect(m_loopback.createSession(adminId));
    QObject::connect(m_admin.socket, &QTcpSocket::readyRead,
                     [this] { m_adminAnswers.read(m_admin.socket); });
    for (int i = 0; i < kParallelLogins; ++i) {
      m_clients.push_back(m_loopback.connect(m_loopback.createSession(100 + i)));
      m_readers.push_back(std::make_unique<AnswerReader>());
      QObject::connect(m_clients.back().socket, &QTcpSocket::readyRead,
                       [socket = m_clients.back().socket, reader = m_readers.back().get()] {
                         reader->read(socket);
                       });
    }
    QElapsedTimer warmUp;
    warmUp.start();
    runUntil([&] { return warmUp.elapsed() >= 100; });
  }

  LoopbackServer &loopback() { return m_loopback; }
  HoldProbe &probe() { return m_probe; }
  const AnswerReader &adminAnswers() const { return m_adminAnswers; }
  void sendAsAdmin(const QByteArray &frame) { m_admin.socket->write(frame); }
  qint32 nextRequestId() { return ++m_requestId; }

  // Rounds of one login per connection until stop() holds: the logins answered per second.
  double logInUntil(const std::function<bool()> &stop) {
    const qint64 before = answered();
    QElapsedTimer clock;
    clock.start();
    while (!stop()) {
      const qint64 target = answered() + kParallelLogins;
      for (const LoopbackServer::Client &client : m_clients) {
        client.socket->write(frameOf(LoginRequest(nextRequestId(), QStringLiteral("user"),
                                                  kPassword, ClientType::Windows, QString(),
                                                  false)));
      }
      runUntil([&] { return answered() >= target; });
    }
    return double(answered() - before) / (double(clock.nsecsElapsed()) / 1e9);
  }

  // The logins with nothing else to do: their rate, and what the probe saw meanwhile.
  double logInAlone() {
    m_probe.reset();
    QElapsedTimer alone;
    alone.start();
    const double perSecond = logInUntil([&] { return alone.elapsed() >= kLoginsAloneMillis; });
    m_alone = Holds::of(m_probe);
    return perSecond;
  }
  const Holds &alone() const { return m_alone; }

  qsizetype userCount() const { return m_loopback.engine()->userEngine()->allUsers().size(); }

  qint64 failedLogins() const {
    qint64 failed = 0;
    for (const auto &reader : m_readers) {
      failed += reader->failedLogins;
    }
    return failed;
  }

 private:
  qint64 answered() const {
    qint64 logins = 0;
    for (const auto &reader : m_readers) {
      logins += reader->logins;
    }
    return logins;
  }

  LoopbackServer m_loopback;
  NetworkMessageProcessor m_processor;
  LoopbackServer::Client m_admin;
  AnswerReader m_adminAnswers;
  std::vector<LoopbackServer::Client> m_clients;
  std::vector<std::unique_ptr<AnswerReader>> m_readers;
  qint32 m_requestId = 0;
  HoldProbe m_probe;
  Holds m_alone;
};

void setCounters(benchmark::State &state, double hashMillis, const Holds &alone,
                 const Holds &during, double loginsAlonePerSecond, double loginsDuringPerSecond,
                 double seconds) {
  state.counters["hash_ms"] = hashMillis;
  state.counters["hold_ms"] = during.millis;
  state.counters["hold_cpu_ms"] = during.cpuMillis;
  state.counters["holds_over_50ms"] = during.over50Millis;
  state.counters["hold_alone_ms"] = alone.millis;
  state.counters["hold_alone_cpu_ms"] = alone.cpuMillis;
  state.counters["holds_alone_over_50ms"] = alone.over50Millis;
  state.counters["hold_to_hash"] = during.millis / hashMillis;
  state.counters["work_s"] = seconds;
  state.counters["logins_alone_per_s"] = loginsAlonePerSecond;
  state.counters["logins_during_per_s"] = loginsDuringPerSecond;
  state.counters["login_ratio"] = loginsDuringPerSecond / loginsAlonePerSecond;
}

// Fails the run when a login failed or the users are not the expected ones; otherwise gives the
// figures.
void report(benchmark::State &state, const LoginLoad &load, qsizetype expectedUserCount,
            const QString &otherFailure, double hashMillis, const Holds &during,
            double loginsAlonePerSecond, double loginsDuringPerSecond, double seconds) {
  User::setPasswordHashIterationCountForTests(User::kPasswordHashIterationCount);
  const qsizetype userCount = load.userCount();
  if (!otherFailure.isEmpty() || load.failedLogins() > 0 || userCount != expectedUserCount) {
    const std::string error = QStringLiteral("%1failed logins: %2, users: %3")
                                  .arg(otherFailure)
                                  .arg(load.failedLogins())
                                  .arg(userCount)
                                  .toStdString();
    state.SkipWithError(error.c_str());
    return;
  }
  setCounters(state, hashMillis, load.alone(), during, loginsAlonePerSecond,
              loginsDuringPerSecond, seconds);
}

void BM_ImportUsersBesideLogins(benchmark::State &state) {
  QuietMessages quiet;
  User::setPasswordHashIterationCountForTests(kBenchIterationCount);
  const double hashMillis = medianHashMillis();
  LoginLoad load;
  Holds during;
  double loginsAlonePerSecond = 0;
  double loginsDuringImportPerSecond = 0;
  double importSeconds = 0;
  for (auto _ : state) {
    loginsAlonePerSecond = load.logInAlone();
    // Made before the probe starts: the client's own work is no part of the server's hold.
    const QByteArray request = frameOf(ImportUsersRequest(load.nextRequestId(), usersToImport()));
    load.probe().reset();
    QElapsedTimer import;
    import.start();
    load.sendAsAdmin(request);
    loginsDuringImportPerSecond =
        load.logInUntil([&] { return load.adminAnswers().importAnswered; });
    importSeconds = double(import.nsecsElapsed()) / 1e9;
    during = Holds::of(load.probe());
  }
  report(state, load, 2 + kImportedUsers,
         load.adminAnswers().importFailed ? QStringLiteral("import failed, ") : QString(),
         hashMillis, during, loginsAlonePerSecond, loginsDuringImportPerSecond, importSeconds);
}
BENCHMARK(BM_ImportUsersBesideLogins)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The directory's answer to the search: kDirectoryUsers person entries, then success.
QByteArray directorySearchAnswer(qint32 messageId) {
  namespace raw = test_support::raw_ldap;
  QByteArray answer;
  for (int i = 0; i < kDirectoryUsers; ++i) {
    const QByteArray uid = QStringLiteral("dir%1").arg(i).toUtf8();
    answer += raw::entry(messageId, QStringLiteral("uid=%1,ou=people,dc=example,dc=org").arg(i),
                         {{QStringLiteral("uid"), {uid}},
                          {QStringLiteral("givenName"), {"Given " + uid}},
                          {QStringLiteral("sn"), {"Family " + uid}},
                          {QStringLiteral("mail"), {uid + "@example.org"}}});
  }
  return answer + raw::result(messageId, 0x65, 0);
}

// The stub directory, made, served and destroyed on a thread of its own, so that its writing
// is no part of the main thread's hold.
class DirectoryStub {
 public:
  DirectoryStub() {
    m_thread.start();
    m_anchor.moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        &m_anchor,
        [this] {
          m_peer = std::make_unique<test_support::RawLdapPeer>(
              [](quint8 identifier, qint32 messageId) {
                return identifier == 0x60 ? test_support::raw_ldap::result(messageId, 0x61, 0)
                                          : directorySearchAnswer(messageId);
              });
          m_port = m_peer->port();
        },
        Qt::BlockingQueuedConnection);
  }
  ~DirectoryStub() {
    QMetaObject::invokeMethod(&m_anchor, [this] { m_peer.reset(); },
                              Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
  }

  quint16 port() const { return m_port; }

 private:
  QThread m_thread;
  QObject m_anchor;
  std::unique_ptr<test_support::RawLdapPeer> m_peer;
  quint16 m_port = 0;
};

void BM_DirectorySyncBesideLogins(benchmark::State &state) {
  QuietMessages quiet;
  User::setPasswordHashIterationCountForTests(kBenchIterationCount);
  const double hashMillis = medianHashMillis();
  LoginLoad load;
  DirectoryStub directory;
  auto *synchronizer = load.loopback().server()->findChild<DirectoryServerSynchronizer *>();
  Holds during;
  double loginsAlonePerSecond = 0;
  double loginsDuringSyncPerSecond = 0;
  double syncSeconds = 0;
  for (auto _ : state) {
    loginsAlonePerSecond = load.logInAlone();
    load.probe().reset();
    QElapsedTimer sync;
    sync.start();
    // A settings change starts a run at once.
    load.loopback().engine()->serverPropertyEngine()->setDirectoryServerOptions(
        DirectoryServerOptions(true, HostPort(QStringLiteral("127.0.0.1"), directory.port()),
                               false, QStringLiteral("cn=admin,dc=example,dc=org"),
                               QStringLiteral("secret"),
                               QStringLiteral("ou=people,dc=example,dc=org"),
                               QStringLiteral("uid"), true, 3600000,
                               DirectoryFieldMapping::defaultMapping()));
    loginsDuringSyncPerSecond = load.logInUntil([&] { return !synchronizer->isRunning(); });
    syncSeconds = double(sync.nsecsElapsed()) / 1e9;
    during = Holds::of(load.probe());
  }
  report(state, load, 2 + kDirectoryUsers, QString(), hashMillis, during, loginsAlonePerSecond,
         loginsDuringSyncPerSecond, syncSeconds);
}
BENCHMARK(BM_DirectorySyncBesideLogins)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
