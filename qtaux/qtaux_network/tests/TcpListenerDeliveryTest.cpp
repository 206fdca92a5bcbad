// The shared port over real sockets when the bytes come in pieces: the ClientHello, the
// client's last handshake flight and the first bytes inside TLS split anywhere, a crowd
// connecting at once, and the listener going while connections are being sorted.
#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QMap>
#include <QSet>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DataFrame.h"
#include "NetworkTestSupport.h"
#include "SplitDelivery.h"
#include "TcpListener.h"

using namespace qtaux_network_test;
using split_delivery::Delivery;

namespace {

constexpr qint64 kResolveTimeoutMillis = 15000;

const QByteArray kFrame = DataFrame(QByteArrayLiteral("payload")).toByteArray();
const QByteArray kGet = "GET /api/v1/status HTTP/1.1\r\nHost: h\r\nConnection: keep-alive\r\n\r\n";
const QByteArray kUpgrade =
    "GET /ws HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";

// A TLS client over a plain socket whose every raw byte the test places: the TLS state works on
// memory buffers, and the socket carries what they hold in the pieces a delivery gives.
class RawTlsClient {
 public:
  explicit RawTlsClient(quint16 port)
      : m_context(SSL_CTX_new(TLS_client_method())), m_ssl(SSL_new(m_context)) {
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    m_in = BIO_new(BIO_s_mem());
    m_out = BIO_new(BIO_s_mem());
    SSL_set_bio(m_ssl, m_in, m_out);
    SSL_set_connect_state(m_ssl);
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  }
  ~RawTlsClient() {
    SSL_free(m_ssl);
    SSL_CTX_free(m_context);
    ERR_clear_error();
  }
  RawTlsClient(const RawTlsClient &) = delete;
  RawTlsClient &operator=(const RawTlsClient &) = delete;

  QTcpSocket &socket() { return m_socket; }

  // Sends the ClientHello in the delivery's pieces and reads until the handshake is done on
  // this side; the client's last flight stays here, for the first send to carry.
  bool handshake(const Delivery &delivery) {
    if (!waitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; })) {
      return false;
    }
    SSL_do_handshake(m_ssl);
    const QByteArray hello = takeOutgoing();
    if (!split_delivery::writeInPieces(&m_socket, hello, fitted(delivery, hello.size()))) {
      return false;
    }
    bool failed = false;
    const bool ended = waitUntil([&] {
      const QByteArray incoming = m_socket.readAll();
      BIO_write(m_in, incoming.constData(), int(incoming.size()));
      if (SSL_do_handshake(m_ssl) == 1) {
        return true;
      }
      failed = SSL_get_error(m_ssl, -1) != SSL_ERROR_WANT_READ ||
               m_socket.state() != QAbstractSocket::ConnectedState;
      return failed;
    });
    return ended && !failed;
  }

  // Each piece of the input goes in a TLS record of its own, written `pauseMillis` after the
  // one before; the first carries the client's Finished ahead of it. With `rawDelivery` the
  // bytes of the first piece's write are split by it instead.
  bool send(const QByteArray &input, const Delivery &inner, const Delivery *rawDelivery) {
    const QList<QByteArray> parts = split_delivery::pieces(input, inner);
    for (qsizetype i = 0; i < parts.size(); ++i) {
      const QByteArray &part = parts.at(i);
      if (SSL_write(m_ssl, part.constData(), int(part.size())) != part.size()) {
        return false;
      }
      const QByteArray raw = takeOutgoing();
      const Delivery split = i == 0 && rawDelivery != nullptr
                                 ? fitted(*rawDelivery, raw.size())
                                 : Delivery{QStringLiteral("one write"), {}, 0};
      if (!split_delivery::writeInPieces(&m_socket, raw, split)) {
        return false;
      }
      if (i + 1 < parts.size() && inner.pauseMillis > 0) {
        split_delivery::pause(inner.pauseMillis);
      }
    }
    return true;
  }

 private:
  // The delivery's cuts that fall inside `size` bytes.
  static Delivery fitted(Delivery delivery, qsizetype size) {
    delivery.cuts.removeIf([size](qsizetype cut) { return cut >= size; });
    return delivery;
  }

  QByteArray takeOutgoing() {
    QByteArray bytes(int(BIO_ctrl_pending(m_out)), Qt::Uninitialized);
    const int read = BIO_read(m_out, bytes.data(), int(bytes.size()));
    return bytes.first(qMax(0, read));
  }

  SSL_CTX *m_context;
  SSL *m_ssl;
  BIO *m_in = nullptr;
  BIO *m_out = nullptr;
  QTcpSocket m_socket;
};

struct HandOver {
  QString kind;
  QTcpSocket *socket = nullptr;
};

class TcpListenerDeliveryTest : public testing::Test {
 protected:
  void SetUp() override {
    const SslCertificate &certificate = sharedSelfSignedCertificate();
    ASSERT_FALSE(certificate.isNull());
    m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate.certificate(),
                                               certificate.privateKey(), nullptr);
    m_listener->setProtocolResolveTimeoutMillis(kResolveTimeoutMillis);
    QObject::connect(m_listener.get(), &TcpListener::newDataFrameConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"DataFrame", socket}); });
    QObject::connect(m_listener.get(), &TcpListener::newHttpConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"Http", socket}); });
    QObject::connect(m_listener.get(), &TcpListener::newWebSocketConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"WebSocket", socket}); });
  }

  void TearDown() override {
    for (const HandOver &handOver : m_handOvers) {
      delete handOver.socket;
    }
    m_listener.reset();
  }

  // The hand-over was of the kind, encrypted, and its receiver reads the bytes from the first.
  void expectHandOver(size_t before, const QString &kind, const QByteArray &bytes) {
    ASSERT_TRUE(waitUntil([&] { return m_handOvers.size() > before; }));
    ASSERT_EQ(m_handOvers.size(), before + 1);
    const HandOver &handOver = m_handOvers.back();
    EXPECT_EQ(handOver.kind, kind);
    auto *socket = qobject_cast<QSslSocket *>(handOver.socket);
    ASSERT_NE(socket, nullptr);
    EXPECT_TRUE(socket->isEncrypted());
    EXPECT_EQ(socket->parent(), nullptr);
    EXPECT_EQ(socket->thread(), QThread::currentThread());
    // Otherwise a response written after the handshake's tickets waits for a delayed ACK.
    EXPECT_EQ(socket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    ASSERT_TRUE(waitUntil([&] { return socket->bytesAvailable() >= bytes.size(); }));
    EXPECT_EQ(socket->peek(socket->bytesAvailable()), bytes);
  }

  std::unique_ptr<TcpListener> m_listener;
  std::vector<HandOver> m_handOvers;
};

Delivery oneWrite() { return {QStringLiteral("one write"), {}, 0}; }

// The ClientHello and the client's last flight with its first record, cut early (around the
// eight bytes that tell TLS from the rest) or a byte per write.
QList<Delivery> rawDeliveries() {
  QList<Delivery> result;
  for (const qsizetype cut : {1, 2, 5, 6, 7, 8, 9, 12}) {
    result.append({QStringLiteral("raw cut at %1").arg(cut), {cut}, 20});
  }
  Delivery bytes{QStringLiteral("raw one byte per write"), {}, 1};
  for (qsizetype offset = 1; offset < 4096; ++offset) {
    bytes.cuts.append(offset);
  }
  result.append(bytes);
  return result;
}

TEST_F(TcpListenerDeliveryTest, TlsBytesInAnyPiecesAreSortedAndHandedOverWhole) {
  const struct {
    const char *kind;
    QByteArray bytes;
    // Every inner delivery for the GET, whose decision is the one made inside the socket's
    // read notification; one write and a byte per write for the others.
    bool allInnerDeliveries;
  } rows[] = {
      {"Http", kGet, true},
      {"DataFrame", kFrame, false},
      {"WebSocket", kUpgrade, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.kind);
    for (const Delivery &raw : rawDeliveries()) {
      SCOPED_TRACE(raw.name.toStdString());
      const size_t before = m_handOvers.size();
      RawTlsClient client(m_listener->serverPort());
      ASSERT_TRUE(client.handshake(raw));
      ASSERT_TRUE(client.send(row.bytes, oneWrite(), &raw));
      expectHandOver(before, row.kind, row.bytes);
    }
    for (const Delivery &inner : split_delivery::deliveries(row.bytes.size(), 0)) {
      if (!row.allInnerDeliveries && inner.cuts.size() == 1) {
        continue;
      }
      SCOPED_TRACE(inner.name.toStdString());
      const size_t before = m_handOvers.size();
      RawTlsClient client(m_listener->serverPort());
      ASSERT_TRUE(client.handshake(oneWrite()));
      ASSERT_TRUE(client.send(row.bytes, inner, nullptr));
      expectHandOver(before, row.kind, row.bytes);
    }
  }
}

// Many new connections at once, of every kind, each handed over once with its own bytes.
TEST_F(TcpListenerDeliveryTest, ACrowdConnectingAtOnceIsHandedOverConnectionByConnection) {
  constexpr int kClients = 90;
  const QByteArray kinds[] = {kGet, kFrame, kUpgrade};
  std::vector<std::unique_ptr<QSslSocket>> clients;
  for (int i = 0; i < kClients; ++i) {
    auto client = std::make_unique<QSslSocket>();
    client->setPeerVerifyMode(QSslSocket::VerifyNone);
    client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    // Told apart by their last byte of the path or payload.
    QByteArray bytes = kinds[i % 3];
    if (i % 3 == 1) {
      bytes = DataFrame(QByteArray::number(i)).toByteArray();
    } else {
      bytes.replace("HTTP/1.1", "?" + QByteArray::number(i) + " HTTP/1.1");
    }
    client->write(bytes);
    clients.push_back(std::move(client));
  }
  ASSERT_TRUE(waitUntil([&] { return m_handOvers.size() >= size_t(kClients); }, 120000));
  QMap<QString, int> byKind;
  QSet<QByteArray> seen;
  for (const HandOver &handOver : m_handOvers) {
    ++byKind[handOver.kind];
    auto *socket = qobject_cast<QSslSocket *>(handOver.socket);
    ASSERT_TRUE(socket != nullptr && socket->isEncrypted());
    EXPECT_TRUE(waitUntil([&] { return socket->bytesAvailable() > 0; }));
    seen.insert(socket->peek(socket->bytesAvailable()));
  }
  EXPECT_EQ(m_handOvers.size(), size_t(kClients));
  EXPECT_EQ(byKind, (QMap<QString, int>{{"Http", 30}, {"DataFrame", 30}, {"WebSocket", 30}}));
  EXPECT_EQ(seen.size(), kClients);
}

// While the main thread is busy, the system keeps a crowd of new connections waiting for it
// instead of dropping their SYNs, after which a client tries again only a second later.
TEST_F(TcpListenerDeliveryTest, ACrowdArrivingWhileTheListenerIsBusyIsQueuedWhole) {
  constexpr int kClients = 300;
  std::vector<int> descriptors;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(m_listener->serverPort());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // No event is processed meanwhile, as when the thread is inside a burst of handshakes.
  for (int i = 0; i < kClients; ++i) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(descriptor, 0);
    descriptors.push_back(descriptor);
    ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address);
  }
  // A queued connection is established at once; a dropped one stays pending, as its SYN is
  // dropped again while the queue stays full.
  std::vector<pollfd> pending;
  for (const int descriptor : descriptors) {
    pending.push_back({descriptor, POLLOUT, 0});
  }
  int connected = 0;
  const QDeadlineTimer deadline(3000);
  while (!pending.empty() && !deadline.hasExpired()) {
    if (::poll(pending.data(), pending.size(), int(deadline.remainingTime())) <= 0) {
      continue;
    }
    std::erase_if(pending, [&connected](const pollfd &entry) {
      if (entry.revents == 0) {
        return false;
      }
      int error = 0;
      socklen_t size = sizeof error;
      if (getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
        ++connected;
      }
      return true;
    });
  }
  EXPECT_EQ(connected, kClients);
  for (const int descriptor : descriptors) {
    ::close(descriptor);
  }
}

// The listener goes while connections are at every stage: silent, inside the handshake, sorted
// and waiting for their hand-over. Nothing is handed over later and nothing is left behind (the
// leak checker of the sanitized build watches); every client is closed.
TEST_F(TcpListenerDeliveryTest, TheListenerGoingEndsEveryConnectionNotYetHandedOver) {
  constexpr int kEach = 20;
  std::vector<std::unique_ptr<QTcpSocket>> silent;
  std::vector<std::unique_ptr<QSslSocket>> clients;
  for (int i = 0; i < kEach; ++i) {
    silent.push_back(std::make_unique<QTcpSocket>());
    silent.back()->connectToHost(QStringLiteral("127.0.0.1"), m_listener->serverPort());
  }
  for (int i = 0; i < 2 * kEach; ++i) {
    auto client = std::make_unique<QSslSocket>();
    client->setPeerVerifyMode(QSslSocket::VerifyNone);
    client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    client->write(i % 2 == 0 ? kFrame : kUpgrade);
    clients.push_back(std::move(client));
  }
  // Until the first hand-overs, while the others are still on their way.
  ASSERT_TRUE(waitUntil([&] { return !m_handOvers.empty(); }, 60000));
  m_listener.reset();
  const size_t handedOver = m_handOvers.size();
  for (const HandOver &handOver : m_handOvers) {
    handOver.socket->abort();
  }
  EXPECT_TRUE(waitUntil([&] {
    for (const auto &client : clients) {
      if (client->state() != QAbstractSocket::UnconnectedState) {
        return false;
      }
    }
    for (const auto &client : silent) {
      if (client->state() != QAbstractSocket::UnconnectedState) {
        return false;
      }
    }
    return true;
  }));
  // A hand-over that was still queued when the listener went must not run now.
  split_delivery::pause(100);
  EXPECT_EQ(m_handOvers.size(), handedOver);
}

}  // namespace
