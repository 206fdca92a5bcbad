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
#include <functional>
#include <memory>
#include <optional>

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
#include "TcpListener.h"
#include "ListenerThread.h"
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
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int noDelay = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
      close(descriptor);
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
