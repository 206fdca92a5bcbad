// What a crowd of new TLS HTTP connections does to everyone else on the shared port: 200
// keep-alive clients connect at once and send 5 GET requests each, while another client makes a
// fresh TLS connection with one GET every 50 ms. The figure is that client's longest wait, from
// its connect() to the end of its response, as a ratio to its longest wait on the idle listener
// in the same run (absolute milliseconds are counters too). The listener and its HTTP core run
// on one thread of their own, as they run on the server's main thread; every client is a bare
// blocking OpenSSL client on a thread of its own.
// Argument: the certificate, 0 for the self-signed RSA-4096 one of the listener's factory (or
// the pair in MORVEK_TLS_BENCH_CERTIFICATE and MORVEK_TLS_BENCH_PRIVATE_KEY), 1 for an EC
// P-256 one made here.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "CaCertificateLoader.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "QuietMessages.h"
#include "SslCertificateFactory.h"
#include "ListenerThread.h"
#include "TcpListener.h"

namespace {

using tls_listener_bench::ListenerThread;

constexpr int kBurstClients = 200;
constexpr int kRequestsPerBurstClient = 5;
constexpr std::chrono::milliseconds kProbeInterval(50);
constexpr int kIdleProbes = 10;
// No read or connect of a client waits longer; a client that hits it fails the run.
constexpr int kSocketTimeoutSeconds = 30;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QByteArray pemOf(BIO *bio) {
  char *data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return QByteArray(data, int(size));
}

// A self-signed P-256 certificate for 127.0.0.1; null on failure.
SslCertificate makeEcCertificate() {
  EVP_PKEY *key = EVP_EC_gen("P-256");
  X509 *certificate = X509_new();
  BIO *certificatePem = BIO_new(BIO_s_mem());
  BIO *keyPem = BIO_new(BIO_s_mem());
  SslCertificate result;
  if (key != nullptr && certificate != nullptr) {
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key);
    if (X509_sign(certificate, key, EVP_sha256()) > 0 &&
        PEM_write_bio_X509(certificatePem, certificate) == 1 &&
        PEM_write_bio_PrivateKey(keyPem, key, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
      result = SslCertificateFactory::createFromPem(pemOf(certificatePem), pemOf(keyPem),
                                                    QByteArray());
    }
  }
  BIO_free(keyPem);
  BIO_free(certificatePem);
  X509_free(certificate);
  EVP_PKEY_free(key);
  return result;
}

SslCertificate loadCertificate(bool isEc) {
  if (isEc) {
    return makeEcCertificate();
  }
  const QString certificatePath = qEnvironmentVariable("MORVEK_TLS_BENCH_CERTIFICATE");
  const QString keyPath = qEnvironmentVariable("MORVEK_TLS_BENCH_PRIVATE_KEY");
  if (certificatePath.isEmpty() || keyPath.isEmpty()) {
    return SslCertificateFactory::createSelfSigned();
  }
  return SslCertificateFactory::createFromFile(certificatePath, keyPath, QByteArray());
}

// Reads one response whose body has a Content-Length; false on anything else.
bool readResponse(SSL *ssl) {
  QByteArray received;
  char buffer[4096];
  qsizetype headEnd = -1;
  qsizetype total = -1;
  while (total < 0 || received.size() < total) {
    const int read = SSL_read(ssl, buffer, sizeof buffer);
    if (read <= 0) {
      return false;
    }
    received.append(buffer, read);
    if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
      const QByteArray head = received.first(headEnd).toLower();
      const qsizetype field = head.indexOf("\r\ncontent-length:");
      if (!received.startsWith("HTTP/1.1 200") || field < 0) {
        return false;
      }
      const qsizetype valueStart = field + 17;
      const qsizetype lineEnd = head.indexOf("\r\n", valueStart);
      total = headEnd + 4 +
              head.mid(valueStart, lineEnd < 0 ? -1 : lineEnd - valueStart).trimmed().toLongLong();
    }
  }
  return received.size() == total;
}

// One connection with a full TLS 1.3 handshake and `requests` keep-alive GETs, each answered
// before the next is sent.
bool runClient(SSL_CTX *context, quint16 port, int requests) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (descriptor < 0) {
    return false;
  }
  const timeval timeout{kSocketTimeoutSeconds, 0};
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  const int noDelay = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
    close(descriptor);
    return false;
  }
  static const QByteArray get = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Connection: keep-alive\r\n\r\n";
  SSL *ssl = SSL_new(context);
  SSL_set_fd(ssl, descriptor);
  bool ok = SSL_connect(ssl) == 1;
  for (int i = 0; ok && i < requests; ++i) {
    ok = SSL_write(ssl, get.constData(), int(get.size())) == get.size() && readResponse(ssl);
  }
  SSL_shutdown(ssl);
  SSL_free(ssl);
  close(descriptor);
  ERR_clear_error();
  return ok;
}

struct ClientContext {
  ClientContext() : context(SSL_CTX_new(TLS_client_method())) {
    SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    // Every connection is a new one: nothing is resumed.
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET);
  }
  ~ClientContext() { SSL_CTX_free(context); }
  ClientContext(const ClientContext &) = delete;
  ClientContext &operator=(const ClientContext &) = delete;
  SSL_CTX *context;
};

// Milliseconds of one probe: a new connection with one GET; negative when it failed.
double probeMillis(SSL_CTX *context, quint16 port) {
  const Clock::time_point start = Clock::now();
  if (!runClient(context, port, 1)) {
    return -1;
  }
  return millisSince(start);
}

struct Burst {
  double longestWaitMillis = 0;
  // From the start until the last burst client has its fifth answer.
  double burstMillis = 0;
  // The slowest burst client, from its connect() to its fifth answer.
  double longestClientMillis = 0;
  int probes = 0;
  bool ok = true;
};

// The burst clients start together; the prober goes on every 50 ms until the last of them has
// finished, and once more after that.
Burst runBurst(SSL_CTX *context, quint16 port) {
  std::atomic<int> running{kBurstClients};
  std::atomic<bool> failed{false};
  std::atomic<bool> go{false};
  std::vector<std::thread> clients;
  std::vector<double> clientMillis(kBurstClients);
  std::vector<Clock::time_point> clientEnds(kBurstClients);
  clients.reserve(kBurstClients);
  for (int i = 0; i < kBurstClients; ++i) {
    clients.emplace_back([&, i] {
      while (!go.load()) {
        std::this_thread::yield();
      }
      const Clock::time_point start = Clock::now();
      if (!runClient(context, port, kRequestsPerBurstClient)) {
        failed = true;
      }
      clientMillis[size_t(i)] = millisSince(start);
      clientEnds[size_t(i)] = Clock::now();
      --running;
    });
  }
  Burst burst;
  const Clock::time_point burstStart = Clock::now();
  go = true;
  Clock::time_point next = burstStart;
  bool isLast = false;
  while (!isLast) {
    isLast = running.load() == 0;
    std::this_thread::sleep_until(next);
    next += kProbeInterval;
    const double wait = probeMillis(context, port);
    if (wait < 0) {
      burst.ok = false;
      break;
    }
    burst.longestWaitMillis = std::max(burst.longestWaitMillis, wait);
    ++burst.probes;
  }
  for (std::thread &client : clients) {
    client.join();
  }
  burst.ok = burst.ok && !failed.load();
  burst.longestClientMillis = *std::max_element(clientMillis.begin(), clientMillis.end());
  burst.burstMillis = std::chrono::duration<double, std::milli>(
                          *std::max_element(clientEnds.begin(), clientEnds.end()) - burstStart)
                          .count();
  return burst;
}

void BM_TlsHttpBurst_LongestWaitOfAnotherClient(benchmark::State &state) {
  const QuietMessages quiet;
  const bool isEc = state.range(0) == 1;
  const SslCertificate certificate = loadCertificate(isEc);
  if (certificate.isNull()) {
    state.SkipWithError("no certificate");
    return;
  }
  // As the server runs: every accepted socket copies the default configuration with the
  // built-in CA certificates merged in.
  CaCertificateLoader::loadExtraCaCertificates();
  ListenerThread listener(certificate, true);
  const ClientContext client;
  double idleLongest = 0;
  for (int i = 0; i < kIdleProbes; ++i) {
    const double wait = probeMillis(client.context, listener.port());
    if (wait < 0) {
      state.SkipWithError("a connection to the idle listener failed");
      return;
    }
    // The first one also makes the listener's shared TLS context.
    if (i > 0) {
      idleLongest = std::max(idleLongest, wait);
    }
  }
  double longest = 0;
  double longestSum = 0;
  double burstSum = 0;
  double longestClientSum = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const double cpuStart = listener.cpuSeconds();
    const Burst burst = runBurst(client.context, listener.port());
    cpuSeconds += listener.cpuSeconds() - cpuStart;
    if (!burst.ok) {
      state.SkipWithError("a connection failed during the burst");
      return;
    }
    longest = std::max(longest, burst.longestWaitMillis);
    longestSum += burst.longestWaitMillis;
    burstSum += burst.burstMillis;
    longestClientSum += burst.longestClientMillis;
  }
  const double bursts = double(state.iterations());
  state.counters["idle_wait_ms"] = idleLongest;
  state.counters["longest_wait_ms"] = longest;
  state.counters["mean_longest_wait_ms"] = longestSum / bursts;
  state.counters["longest_to_idle"] = idleLongest > 0 ? longest / idleLongest : 0;
  // What the crowd itself goes through, so that the other client is not served at its cost.
  state.counters["mean_burst_ms"] = burstSum / bursts;
  state.counters["mean_slowest_burst_client_ms"] = longestClientSum / bursts;
  // The listener thread's time per burst connection, its share of the probes included.
  state.counters["listener_cpu_us_per_conn"] = cpuSeconds * 1e6 / (bursts * kBurstClients);
}
BENCHMARK(BM_TlsHttpBurst_LongestWaitOfAnotherClient)
    ->ArgName("ec")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
