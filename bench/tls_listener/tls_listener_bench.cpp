// New TLS connections per second through the shared listening port, each carrying one framed
// record to the hand-over, against `openssl s_server -rev` with the same certificate and key as
// the baseline, which reads one line per connection and answers it. The figure is the ratio.
// The same for returning clients that resume their session (TLS 1.2 and 1.3), and for full
// handshakes made by a bare OpenSSL client, so that the client's own cost is small in both.
// run_tls_listener_bench.sh starts the baseline server and passes its port in
// MORVEK_TLS_BENCH_S_SERVER_PORT, with the key files in MORVEK_TLS_BENCH_CERTIFICATE and
// MORVEK_TLS_BENCH_PRIVATE_KEY; "--write-pem=DIR" writes a new self-signed pair there first.
// BM_NewTlsHttpConnections_ToFirstResponse is the listener's thread time per new TLS connection
// from its acceptance to the first HTTP response of the HTTP core (with the browser session a
// web API request gets), next to s_server's time per handshake and answer.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "CaCertificateLoader.h"
#include "DataFrame.h"
#include "FileUtil.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "SslCertificateFactory.h"
#include "ListenerThread.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "impl/ProcessTimes.h"

namespace {

using tls_listener_bench::ListenerThread;

constexpr int kConnectionsPerRound = 20;

void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

// User and system time of a process from /proc, 0 when it cannot be read.
double processCpuSeconds(int pid) {
  if (pid <= 0) {
    return 0;
  }
  using system_info_kit_impl::parseTaskTimes;
  using system_info_kit_impl::readProcFile;
  const std::optional<system_info_kit_impl::TaskTimes> times =
      parseTaskTimes(readProcFile(QStringLiteral("/proc/%1/stat").arg(pid)));
  // In 100 ns units.
  return times ? double(times->m_user + times->m_kernel) / 1e7 : 0;
}

SslCertificate loadCertificate() {
  const QString certificatePath = qEnvironmentVariable("MORVEK_TLS_BENCH_CERTIFICATE");
  const QString keyPath = qEnvironmentVariable("MORVEK_TLS_BENCH_PRIVATE_KEY");
  if (certificatePath.isEmpty() || keyPath.isEmpty()) {
    return SslCertificateFactory::createSelfSigned();
  }
  return SslCertificateFactory::createFromFile(certificatePath, keyPath, QByteArray());
}

// One client connection: a full TLS handshake, then the bytes; done when the handshake is over,
// the bytes are out and `isDone` holds.
bool runConnection(quint16 port, const QByteArray &bytes,
                   const std::function<bool(QSslSocket &)> &isDone) {
  QSslSocket client;
  // No session is carried over from one connection to the next, on either server.
  QSslConfiguration configuration = client.sslConfiguration();
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  configuration.setSslOption(QSsl::SslOptionDisableSessionSharing, true);
  configuration.setSslOption(QSsl::SslOptionDisableSessionTickets, true);
  client.setSslConfiguration(configuration);
  client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
  client.write(bytes);
  QElapsedTimer limit;
  limit.start();
  while (!(client.isEncrypted() && client.bytesToWrite() == 0 &&
           client.encryptedBytesToWrite() == 0 && isDone(client))) {
    if (client.state() == QAbstractSocket::UnconnectedState || limit.hasExpired(30000)) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  }
  client.abort();
  return true;
}

// Seconds of one round of connections; -1 when one of them fails.
double roundSeconds(const std::function<bool()> &connectOnce) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kConnectionsPerRound; ++i) {
    if (!connectOnce()) {
      return -1;
    }
  }
  return double(timer.nsecsElapsed()) / 1e9;
}

// What one comparison runs: an optional first step (false skips the benchmark), then a round
// on each server per iteration, with the text to skip with when a round fails.
struct Rounds {
  std::function<bool()> first;
  std::function<double()> listener;
  std::function<double()> baseline;
  const char *failure;
};

// The body both comparisons share: quiet logs, the key pair, the listener on its thread, the
// rounds; the counters are connections per second of each server and their ratio.
void compareWithBaseline(
    benchmark::State &state,
    const std::function<Rounds(ListenerThread &, quint16 baselinePort, const QByteArray &frame)>
        &makeRounds) {
  const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
  const SslCertificate certificate = loadCertificate();
  const quint16 baselinePort =
      static_cast<quint16>(qEnvironmentVariableIntValue("MORVEK_TLS_BENCH_S_SERVER_PORT"));
  const int baselinePid = qEnvironmentVariableIntValue("MORVEK_TLS_BENCH_S_SERVER_PID");
  if (certificate.isNull() || baselinePort == 0) {
    qInstallMessageHandler(previous);
    state.SkipWithError("run through run_tls_listener_bench.sh, which starts openssl s_server");
    return;
  }
  // As the server runs: the certificate manager merges the built-in CA certificates into the
  // default configuration, which every accepted socket copies.
  CaCertificateLoader::loadExtraCaCertificates();
  ListenerThread listener(certificate);
  const Rounds rounds =
      makeRounds(listener, baselinePort, DataFrame(QByteArrayLiteral("bench")).toByteArray());
  if (rounds.first && !rounds.first()) {
    qInstallMessageHandler(previous);
    state.SkipWithError("a first connection failed");
    return;
  }
  double listenerSeconds = 0;
  double baselineSeconds = 0;
  double listenerCpuSeconds = 0;
  double baselineCpuSeconds = 0;
  for (auto _ : state) {
    const double listenerCpuStart = listener.cpuSeconds();
    const double listenerRound = rounds.listener();
    listenerCpuSeconds += listener.cpuSeconds() - listenerCpuStart;
    const double baselineCpuStart = processCpuSeconds(baselinePid);
    const double baselineRound = rounds.baseline();
    baselineCpuSeconds += processCpuSeconds(baselinePid) - baselineCpuStart;
    if (listenerRound < 0 || baselineRound < 0) {
      qInstallMessageHandler(previous);
      state.SkipWithError(rounds.failure);
      return;
    }
    listenerSeconds += listenerRound;
    baselineSeconds += baselineRound;
  }
  qInstallMessageHandler(previous);
  const double connections = double(kConnectionsPerRound) * double(state.iterations());
  state.counters["listener_conn_per_s"] = connections / listenerSeconds;
  state.counters["s_server_conn_per_s"] = connections / baselineSeconds;
  // Connections per second of the listener relative to the baseline server.
  state.counters["listener_to_s_server"] = baselineSeconds / listenerSeconds;
  // Server CPU per connection: the listener's thread, and the baseline's process when its pid
  // is known (in clock ticks, so only over many connections).
  state.counters["listener_cpu_us"] = listenerCpuSeconds * 1e6 / connections;
  if (baselinePid > 0) {
    state.counters["s_server_cpu_us"] = baselineCpuSeconds * 1e6 / connections;
  }
}

void BM_NewTlsConnections_ListenerVsOpenSslServer(benchmark::State &state) {
  compareWithBaseline(state, [](ListenerThread &listener, quint16 baselinePort,
                                const QByteArray &frame) {
    // The listener is done once it has handed the frame over; s_server -rev once it has read
    // the line and answered it.
    return Rounds{
        nullptr,
        [&listener, frame] {
          return roundSeconds([&] {
            return runConnection(listener.port(), frame, [&](QSslSocket &) {
              return listener.handOvers().tryAcquire();
            });
          });
        },
        [baselinePort, frame] {
          return roundSeconds([&] {
            return runConnection(baselinePort, frame + '\n', [](QSslSocket &client) {
              return client.bytesAvailable() > 0;
            });
          });
        },
        "a connection failed"};
  });
}
BENCHMARK(BM_NewTlsConnections_ListenerVsOpenSslServer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A blocking TCP connection to 127.0.0.1 without Nagle's delay; -1 when it fails.
int connectToLoopback(quint16 port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int noDelay = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// A blocking OpenSSL client of one protocol version that keeps the session of its first
// connection and offers it on every later one when asked to resume.
class BareTlsClient {
 public:
  BareTlsClient(int version, bool resume) : m_resume(resume) {
    m_context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(m_context, version);
    SSL_CTX_set_max_proto_version(m_context, version);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
  }
  ~BareTlsClient() {
    SSL_SESSION_free(m_session);
    SSL_CTX_free(m_context);
  }

  // Connects, sends the bytes and waits until `isDone` holds; false on any failure, or when a
  // session offered was not resumed.
  bool run(quint16 port, const QByteArray &bytes, const std::function<bool(SSL *)> &isDone) {
    const int descriptor = connectToLoopback(port);
    if (descriptor < 0) {
      return false;
    }
    SSL *ssl = SSL_new(m_context);
    SSL_set_fd(ssl, descriptor);
    const bool offered = m_resume && m_session != nullptr;
    if (offered) {
      SSL_set_session(ssl, m_session);
    }
    bool ok = SSL_connect(ssl) == 1 && (!offered || SSL_session_reused(ssl) == 1) &&
              SSL_write(ssl, bytes.constData(), int(bytes.size())) == bytes.size();
    if (ok && m_resume && m_session == nullptr) {
      // A TLS 1.3 ticket comes after the handshake; it has arrived by the time the server has
      // taken the bytes, and a read that does not wait takes it in.
      ok = isDone(ssl);
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
      char buffer[256];
      SSL_read(ssl, buffer, sizeof buffer);
      m_session = SSL_get1_session(ssl);
      ok = ok && m_session != nullptr && SSL_SESSION_is_resumable(m_session) == 1;
    } else if (ok) {
      ok = isDone(ssl);
    }
    // Without a close_notify OpenSSL takes the session for a broken one and will not offer it.
    SSL_shutdown(ssl);
    SSL_free(ssl);
    close(descriptor);
    ERR_clear_error();
    return ok;
  }

 private:
  SSL_CTX *m_context = nullptr;
  SSL_SESSION *m_session = nullptr;
  bool m_resume;
};

// Reads the reversed line that s_server -rev answers with.
bool readsAnswer(SSL *ssl) {
  char buffer[256];
  return SSL_read(ssl, buffer, sizeof buffer) > 0;
}

// Arguments: the protocol version (12 or 13) and whether the client resumes (1) or makes a
// full handshake every time (0).
void BM_BareClientTlsConnections_ListenerVsOpenSslServer(benchmark::State &state) {
  const int version = state.range(0) == 12 ? TLS1_2_VERSION : TLS1_3_VERSION;
  const bool resume = state.range(1) == 1;
  compareWithBaseline(state, [version, resume](ListenerThread &listener, quint16 baselinePort,
                                               const QByteArray &frame) {
    const auto listenerClient = std::make_shared<BareTlsClient>(version, resume);
    const auto baselineClient = std::make_shared<BareTlsClient>(version, resume);
    const auto handedOver = [&listener](SSL *) {
      return listener.handOvers().tryAcquire(1, 30000);
    };
    const auto listenerConnection = [=, &listener] {
      return listenerClient->run(listener.port(), frame, handedOver);
    };
    const auto baselineConnection = [=] {
      return baselineClient->run(baselinePort, frame + '\n', readsAnswer);
    };
    // The first connection of each client makes the session the later ones resume.
    return Rounds{[=] { return listenerConnection() && baselineConnection(); },
                  [=] { return roundSeconds(listenerConnection); },
                  [=] { return roundSeconds(baselineConnection); },
                  resume ? "a connection failed or was not resumed" : "a connection failed"};
  });
}
BENCHMARK(BM_BareClientTlsConnections_ListenerVsOpenSslServer)
    ->ArgNames({"tls", "resumed"})
    ->Args({12, 0})
    ->Args({13, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// A resumed round is short: more of them, for a steady figure.
BENCHMARK(BM_BareClientTlsConnections_ListenerVsOpenSslServer)
    ->ArgNames({"tls", "resumed"})
    ->Args({12, 1})
    ->Args({13, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// Reads until the end of the first HTTP response's header block has come.
bool readsHttpResponseHead(SSL *ssl) {
  QByteArray received;
  char buffer[1024];
  while (!received.contains("\r\n\r\n")) {
    const int read = SSL_read(ssl, buffer, sizeof buffer);
    if (read <= 0) {
      return false;
    }
    received.append(buffer, read);
  }
  return received.startsWith("HTTP/1.1 200");
}

// Full TLS 1.3 handshakes, each with one keep-alive GET answered; the counters to read are
// listener_cpu_us and s_server_cpu_us, and their ratio cpu_to_s_server.
void BM_NewTlsHttpConnections_ToFirstResponse(benchmark::State &state) {
  const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
  const SslCertificate certificate = loadCertificate();
  const quint16 baselinePort =
      static_cast<quint16>(qEnvironmentVariableIntValue("MORVEK_TLS_BENCH_S_SERVER_PORT"));
  const int baselinePid = qEnvironmentVariableIntValue("MORVEK_TLS_BENCH_S_SERVER_PID");
  if (certificate.isNull() || baselinePort == 0 || baselinePid <= 0) {
    qInstallMessageHandler(previous);
    state.SkipWithError("run through run_tls_listener_bench.sh, which starts openssl s_server");
    return;
  }
  CaCertificateLoader::loadExtraCaCertificates();
  ListenerThread listener(certificate, true);
  BareTlsClient listenerClient(TLS1_3_VERSION, false);
  BareTlsClient baselineClient(TLS1_3_VERSION, false);
  const QByteArray get = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Connection: keep-alive\r\n\r\n";
  constexpr int kConnections = 200;
  double listenerCpuSeconds = 0;
  double baselineCpuSeconds = 0;
  for (auto _ : state) {
    const double listenerStart = listener.cpuSeconds();
    for (int i = 0; i < kConnections; ++i) {
      if (!listenerClient.run(listener.port(), get, readsHttpResponseHead)) {
        qInstallMessageHandler(previous);
        state.SkipWithError("a connection to the listener failed");
        return;
      }
    }
    listenerCpuSeconds += listener.cpuSeconds() - listenerStart;
    const double baselineStart = processCpuSeconds(baselinePid);
    for (int i = 0; i < kConnections; ++i) {
      if (!baselineClient.run(baselinePort, "GET\n", readsAnswer)) {
        qInstallMessageHandler(previous);
        state.SkipWithError("a connection to s_server failed");
        return;
      }
    }
    baselineCpuSeconds += processCpuSeconds(baselinePid) - baselineStart;
  }
  qInstallMessageHandler(previous);
  const double connections = double(kConnections) * double(state.iterations());
  state.counters["listener_cpu_us"] = listenerCpuSeconds * 1e6 / connections;
  state.counters["s_server_cpu_us"] = baselineCpuSeconds * 1e6 / connections;
  state.counters["cpu_to_s_server"] =
      baselineCpuSeconds > 0 ? listenerCpuSeconds / baselineCpuSeconds : 0;
}
BENCHMARK(BM_NewTlsHttpConnections_ToFirstResponse)->Unit(benchmark::kMillisecond)->Iterations(5);

// The storm: kStormConnections new TLS 1.3 connections at once (each a full handshake and one
// answered request), as a reconnect after an outage brings them, while a native client pings
// every 20 ms and a keep-alive HTTPS client asks GET /api/v1/status every 20 ms, each on a
// connection opened before. The listener's thread plays the server's main thread: it serves
// the HTTP core and the native connections' pool, which answers pings.
constexpr int kStormConnections = 200;
constexpr std::chrono::milliseconds kStormProbeInterval(20);
// Probes before each storm, for the figures without one.
constexpr int kQuietProbes = 100;

using StormClock = std::chrono::steady_clock;

// A keep-alive HTTP answer with a Content-Length body taken off the front of `received`; false
// while it is incomplete.
bool takeHttpAnswer(QByteArray *received) {
  const qsizetype headEnd = received->indexOf("\r\n\r\n");
  if (headEnd < 0) {
    return false;
  }
  const QByteArray head = received->first(headEnd).toLower();
  const qsizetype field = head.indexOf("\r\ncontent-length:");
  const qsizetype valueStart = field + 17;
  const qsizetype lineEnd = head.indexOf("\r\n", valueStart);
  const qsizetype total =
      headEnd + 4 +
      (field < 0 ? 0
                 : head.mid(valueStart, lineEnd < 0 ? -1 : lineEnd - valueStart)
                       .trimmed()
                       .toLongLong());
  if (received->size() < total) {
    return false;
  }
  received->remove(0, total);
  return true;
}

bool takeFrame(QByteArray *received) {
  return !DataFrame::readFrom(received, 0x800000).isNull();
}

// With MORVEK_TLS_BENCH_CLIENT_CPUS (a list such as "4-14" or "4,5"), the calling client thread
// moves to those CPUs, so that a server run on fewer cores (taskset) keeps them for itself.
void moveClientThreadToItsCpus() {
  static const QByteArray list = qgetenv("MORVEK_TLS_BENCH_CLIENT_CPUS");
  if (list.isEmpty()) {
    return;
  }
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  for (const QByteArray &range : list.split(',')) {
    const QList<QByteArray> ends = range.split('-');
    const int first = ends.first().toInt();
    const int last = ends.last().toInt();
    for (int cpu = first; cpu <= last && cpu < CPU_SETSIZE; ++cpu) {
      CPU_SET(cpu, &cpus);
    }
  }
  pthread_setaffinity_np(pthread_self(), sizeof cpus, &cpus);
}

// One prober: a blocking TLS connection opened before the storm that sends its request every
// 20 ms, waits for the whole answer and keeps each answer time with its send time.
class Prober {
 public:
  Prober(quint16 port, QByteArray request, std::function<bool(QByteArray *)> takeAnswer)
      : m_request(std::move(request)), m_takeAnswer(std::move(takeAnswer)) {
    m_context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    m_descriptor = connectToLoopback(port);
    m_ssl = SSL_new(m_context);
    SSL_set_fd(m_ssl, m_descriptor);
    m_ok = m_descriptor >= 0 && SSL_connect(m_ssl) == 1 && exchange() >= 0;
    if (m_ok) {
      m_thread = std::thread([this] { run(); });
    }
  }
  ~Prober() {
    m_stop = true;
    if (m_thread.joinable()) {
      m_thread.join();
    }
    SSL_free(m_ssl);
    if (m_descriptor >= 0) {
      close(m_descriptor);
    }
    SSL_CTX_free(m_context);
    ERR_clear_error();
  }

  bool ok() const { return m_ok; }

  // The answer times in milliseconds of the requests sent in [from, to).
  std::vector<double> millisBetween(StormClock::time_point from, StormClock::time_point to) {
    const std::lock_guard lock(m_mutex);
    std::vector<double> result;
    for (const auto &[sent, millis] : m_samples) {
      if (sent >= from && sent < to) {
        result.push_back(millis);
      }
    }
    return result;
  }

 private:
  double exchange() {
    const StormClock::time_point start = StormClock::now();
    if (SSL_write(m_ssl, m_request.constData(), int(m_request.size())) != m_request.size()) {
      return -1;
    }
    char buffer[4096];
    while (!m_takeAnswer(&m_received)) {
      const int read = SSL_read(m_ssl, buffer, sizeof buffer);
      if (read <= 0) {
        return -1;
      }
      m_received.append(buffer, read);
    }
    return std::chrono::duration<double, std::milli>(StormClock::now() - start).count();
  }

  void run() {
    moveClientThreadToItsCpus();
    StormClock::time_point next = StormClock::now();
    while (!m_stop) {
      next += kStormProbeInterval;
      std::this_thread::sleep_until(next);
      const StormClock::time_point sent = StormClock::now();
      const double millis = exchange();
      if (millis < 0) {
        m_ok = false;
        return;
      }
      const std::lock_guard lock(m_mutex);
      m_samples.emplace_back(sent, millis);
    }
  }

  QByteArray m_request;
  std::function<bool(QByteArray *)> m_takeAnswer;
  SSL_CTX *m_context = nullptr;
  SSL *m_ssl = nullptr;
  int m_descriptor = -1;
  QByteArray m_received;
  std::atomic<bool> m_ok{false};
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::pair<StormClock::time_point, double>> m_samples;
  std::thread m_thread;
};

// Milliseconds until every one of the crowd has been served, from their common start; -1 when
// one of them failed.
double stormMillis(quint16 port, const QByteArray &request,
                   const std::function<bool(SSL *)> &isServed) {
  BareTlsClient client(TLS1_3_VERSION, false);
  // Waited for asleep, so that the crowd takes no CPU from the probers before it starts.
  std::latch go(1);
  std::atomic<bool> failed{false};
  std::vector<std::thread> crowd;
  for (int i = 0; i < kStormConnections; ++i) {
    crowd.emplace_back([&] {
      moveClientThreadToItsCpus();
      go.wait();
      if (!client.run(port, request, isServed)) {
        failed = true;
      }
    });
  }
  const StormClock::time_point start = StormClock::now();
  go.count_down();
  for (std::thread &thread : crowd) {
    thread.join();
  }
  const double millis = std::chrono::duration<double, std::milli>(StormClock::now() - start).count();
  return failed.load() ? -1 : millis;
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values.at(std::min(values.size() - 1, size_t(fraction * double(values.size()))));
}

// Run it under taskset as the figure needs (2 cores or all), through run_tls_listener_bench.sh,
// with MORVEK_TLS_BENCH_CLIENT_CPUS naming other cores for the clients where they must not share
// the server's.
// Counters: the p99 and the longest answer time of each prober without a storm (quiet_*) and
// during the storms (storm_*); the time until all of a storm were served by the listener and by
// s_server, and their ratio as rates (rate_to_s_server, above 1 is faster); the listener
// thread's CPU per storm connection beyond what it spends on the probers meanwhile.
void BM_TlsStorm_ProbersWhileACrowdConnects(benchmark::State &state) {
  const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
  const SslCertificate certificate = loadCertificate();
  const quint16 baselinePort =
      static_cast<quint16>(qEnvironmentVariableIntValue("MORVEK_TLS_BENCH_S_SERVER_PORT"));
  if (certificate.isNull() || baselinePort == 0) {
    qInstallMessageHandler(previous);
    state.SkipWithError("run through run_tls_listener_bench.sh, which starts openssl s_server");
    return;
  }
  CaCertificateLoader::loadExtraCaCertificates();
  ListenerThread listener(certificate, true, [](TcpListener *tcpListener) {
    auto *pool = new TcpConnectionPool(tcpListener);
    QObject::connect(tcpListener, &TcpListener::newDataFrameConnection, pool,
                     &TcpConnectionPool::onNewDataFrameConnection);
    QObject::connect(
        pool, &TcpConnectionPool::networkMessage,
        [](const client_server_protocol::NetworkMessage &message, TcpConnection *connection) {
          if (const auto *ping =
                  dynamic_cast<const client_server_protocol::TcpPingRequest *>(&message)) {
            connection->sendToClient(client_server_protocol::TcpPingResponse(
                ping->requestId(), ping->clientTimestampUtcInMillis(), 0));
          }
        });
  });
  const QByteArray status = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Connection: keep-alive\r\n\r\n";
  const QByteArray ping =
      DataFrame(client_server_protocol::TcpPingRequest(1, 0, 0).toByteArray(false)).toByteArray();
  Prober native(listener.port(), ping, takeFrame);
  Prober web(listener.port(), status, takeHttpAnswer);
  if (!native.ok() || !web.ok()) {
    qInstallMessageHandler(previous);
    state.SkipWithError("a prober could not connect");
    return;
  }
  std::vector<double> quietNative, quietWeb, stormNative, stormWeb;
  const auto append = [](std::vector<double> *to, const std::vector<double> &values) {
    to->insert(to->end(), values.begin(), values.end());
  };
  double listenerMillis = 0;
  double baselineMillis = 0;
  double stormCpuSeconds = 0;
  for (auto _ : state) {
    const StormClock::time_point quietStart = StormClock::now();
    const double quietCpuStart = listener.cpuSeconds();
    std::this_thread::sleep_for(kStormProbeInterval * kQuietProbes);
    const StormClock::time_point stormStart = StormClock::now();
    const double quietCpuSeconds = listener.cpuSeconds() - quietCpuStart;
    const double listenerStorm = stormMillis(listener.port(), status, readsHttpResponseHead);
    const StormClock::time_point stormEnd = StormClock::now();
    // What serving the probers cost the thread meanwhile is not the crowd's.
    const double quietShare = quietCpuSeconds *
                              std::chrono::duration<double>(stormEnd - stormStart).count() /
                              std::chrono::duration<double>(stormStart - quietStart).count();
    stormCpuSeconds += listener.cpuSeconds() - quietCpuStart - quietCpuSeconds - quietShare;
    const double baselineStorm = stormMillis(baselinePort, "GET\n", readsAnswer);
    if (listenerStorm < 0 || baselineStorm < 0 || !native.ok() || !web.ok()) {
      qInstallMessageHandler(previous);
      state.SkipWithError("a connection failed");
      return;
    }
    listenerMillis += listenerStorm;
    baselineMillis += baselineStorm;
    append(&quietNative, native.millisBetween(quietStart, stormStart));
    append(&quietWeb, web.millisBetween(quietStart, stormStart));
    append(&stormNative, native.millisBetween(stormStart, stormEnd));
    append(&stormWeb, web.millisBetween(stormStart, stormEnd));
  }
  qInstallMessageHandler(previous);
  const double storms = double(state.iterations());
  state.counters["quiet_ping_p99_ms"] = percentile(quietNative, 0.99);
  state.counters["quiet_ping_max_ms"] = percentile(quietNative, 1);
  state.counters["quiet_http_p99_ms"] = percentile(quietWeb, 0.99);
  state.counters["quiet_http_max_ms"] = percentile(quietWeb, 1);
  state.counters["storm_ping_p99_ms"] = percentile(stormNative, 0.99);
  state.counters["storm_ping_max_ms"] = percentile(stormNative, 1);
  state.counters["storm_http_p99_ms"] = percentile(stormWeb, 0.99);
  state.counters["storm_http_max_ms"] = percentile(stormWeb, 1);
  state.counters["storm_probes"] = double(stormNative.size() + stormWeb.size());
  state.counters["listener_storm_ms"] = listenerMillis / storms;
  state.counters["s_server_storm_ms"] = baselineMillis / storms;
  state.counters["rate_to_s_server"] = listenerMillis > 0 ? baselineMillis / listenerMillis : 0;
  state.counters["main_cpu_us_per_conn"] = stormCpuSeconds * 1e6 / (storms * kStormConnections);
}
BENCHMARK(BM_TlsStorm_ProbersWhileACrowdConnects)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int writePem(const QString &directory) {
  const SslCertificate certificate = SslCertificateFactory::createSelfSigned();
  if (certificate.isNull() || !QDir().mkpath(directory) ||
      !FileUtil::writeAll(directory + QStringLiteral("/certificate.pem"),
                          certificate.certificate().toPem()) ||
      !FileUtil::writeAll(directory + QStringLiteral("/private_key.pem"),
                          certificate.privateKey().toPem())) {
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const QString writePemOption = QStringLiteral("--write-pem=");
  for (const QString &argument : QCoreApplication::arguments()) {
    if (argument.startsWith(writePemOption)) {
      return writePem(argument.mid(writePemOption.size()));
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
