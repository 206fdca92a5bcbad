#include <gmock/gmock.h>

#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "DataFrame.h"
#include "LogCapture.h"
#include "LogFloodLimit.h"
#include "MemoryInUse.h"
#include "MonotonicClock.h"
#include "NetworkTestSupport.h"
#include "TcpListener.h"
#include "ThreadPriority.h"
#include "impl/TlsHandshakePool.h"

using namespace qtaux_network_test;

namespace {

// Short enough for the silent cases to end soon, long enough for a TLS handshake under the
// sanitizers.
constexpr qint64 kResolveTimeoutMillis = 1500;
// For connections that are sorted as soon as their bytes arrive: the time-out only ends them
// when a loaded machine is slow with the handshake, which must not change their outcome.
constexpr qint64 kPatientResolveTimeoutMillis = 15000;

const QByteArray kFrame = DataFrame(QByteArrayLiteral("payload")).toByteArray();

struct HandOver {
  QString kind;
  QTcpSocket *socket = nullptr;
};

// One listener on 127.0.0.1 with the shared certificate; every hand-over is recorded and the
// sockets handed out are owned (and deleted) by the test.
class TcpListenerTest : public testing::Test {
 protected:
  void SetUp() override {
    const SslCertificate &certificate = sharedSelfSignedCertificate();
    ASSERT_FALSE(certificate.isNull());
    startListener(certificate.certificate(), certificate.privateKey());
  }

  void TearDown() override {
    m_clients.clear();
    for (const HandOver &handOver : m_handOvers) {
      delete handOver.socket;
    }
    m_listener.reset();
  }

  void startListener(const QSslCertificate &certificate, const QSslKey &key) {
    m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate, key, nullptr);
    m_listener->setProtocolResolveTimeoutMillis(kResolveTimeoutMillis);
    QObject::connect(m_listener.get(), &TcpListener::newDataFrameConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"DataFrame", socket}); });
    QObject::connect(m_listener.get(), &TcpListener::newHttpConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"Http", socket}); });
    QObject::connect(m_listener.get(), &TcpListener::newWebSocketConnection,
                     [this](QTcpSocket *socket) { m_handOvers.push_back({"WebSocket", socket}); });
  }

  // Writes the bytes at once; over TLS they leave after the handshake.
  QSslSocket *connectClient(bool tls, const QByteArray &bytes,
                            const QString &from = QStringLiteral("127.0.0.1")) {
    auto *client = new QSslSocket;
    m_clients.emplace_back(client);
    client->bind(QHostAddress(from));
    if (tls) {
      client->setPeerVerifyMode(QSslSocket::VerifyNone);
      client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    } else {
      client->connectToHost(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    }
    if (!bytes.isEmpty()) {
      client->write(bytes);
    }
    return client;
  }

  // The kind the connection was handed out as, or "Closed" when the listener closed it.
  QString outcomeOf(QSslSocket *client, size_t handOversBefore) {
    const bool ended = waitUntil([&] {
      return m_handOvers.size() > handOversBefore ||
             client->state() == QAbstractSocket::UnconnectedState;
    });
    if (!ended) {
      return QStringLiteral("Hanging");
    }
    return m_handOvers.size() > handOversBefore ? m_handOvers.back().kind
                                                : QStringLiteral("Closed");
  }

  std::unique_ptr<TcpListener> m_listener;
  std::vector<std::unique_ptr<QSslSocket>> m_clients;
  std::vector<HandOver> m_handOvers;
};

TEST_F(TcpListenerTest, EveryConnectionIsSortedByItsFirstBytes) {
  const QByteArray upgradeFirst =
      "GET /ws HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";
  const QByteArray connectionFirst =
      "GET /ws HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n";
  const QByteArray keepAlive = "GET / HTTP/1.1\r\nHost: h\r\nConnection: keep-alive\r\n\r\n";
  const QByteArray listedTokens =
      "GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n\r\n";
  const QByteArray lowerCase =
      "GET /ws HTTP/1.1\r\nupgrade: WebSocket\r\nconnection:upgrade \r\n\r\n";
  const QByteArray otherToken =
      "GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, upgrades\r\n\r\n";
  const QByteArray noLineEnd = "GET /" + QByteArray(100000, 'a');
  const QByteArray bareNewlines = "GET /ws HTTP/1.1\nUpgrade: websocket\nConnection: Upgrade\n\n";
  const QByteArray longBareNewlines = "GET / HTTP/1.1\n" + QByteArray(32769, 'a') + "\n";
  const QString unknown = "Unknown protocol on  QHostAddress(\"127.0.0.1\")";
  const struct {
    const char *name;
    bool tls;
    QByteArray bytes;
    QString outcome;
    QStringList critical;
  } rows[] = {
      {"plain frame", false, kFrame, "Closed",
       {"DataFrame protocol on non-encrypted socket is not supported  "
        "QHostAddress(\"127.0.0.1\")"}},
      {"TLS frame", true, kFrame, "DataFrame", {}},
      {"upgrade then connection", false, upgradeFirst, "WebSocket", {}},
      {"connection then upgrade", false, connectionFirst + "\r\n", "WebSocket", {}},
      {"an upgrade waits for its blank line", false, connectionFirst, "Closed", {}},
      {"TLS upgrade", true, upgradeFirst, "WebSocket", {}},
      {"keep-alive GET", false, keepAlive, "Http", {}},
      {"TLS keep-alive GET", true, keepAlive, "Http", {}},
      {"Connection lists more tokens", false, listedTokens, "WebSocket", {}},
      {"lower case and other spacing", false, lowerCase, "WebSocket", {}},
      {"TLS lower case", true, lowerCase, "WebSocket", {}},
      {"Connection lists no upgrade", false, otherToken, "Http", {}},
      {"POST prefix", false, "POSTXYZ /", "Http", {}},
      {"PATCH", false, "PATCH /a HTTP/1.1\r\n", "Http", {}},
      {"method in lower case", false, "post / HTTP/1.1\r\n", "Closed", {unknown}},
      {"unknown method", false, "BREW /pot HTTP/1.1\r\n", "Closed", {unknown}},
      {"TLS unknown method", true, "BREW /pot HTTP/1.1\r\n", "Closed", {unknown}},
      {"ClientHello inside TLS", true, QByteArray::fromHex("1603010010010000"), "Closed",
       {"Trying to initiate SSL-Handshake on already encrypted socket, aborting connection..."}},
      {"silent", false, {}, "Closed", {}},
      {"seven bytes", false, "QORMADF", "Closed", {}},
      {"silent after TLS", true, {}, "Closed", {}},
      {"GET with bare newlines", false, bareNewlines, "Closed", {}},
      {"GET with 32769 bytes and no decision", false, longBareNewlines, "Closed", {unknown}},
      {"GET without line end", false, noLineEnd, "Closed", {unknown}},
      {"TLS GET without line end", true, noLineEnd, "Closed", {unknown}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    test_support::LogCapture capture;
    const size_t before = m_handOvers.size();
    const bool endsByTimeOut = row.outcome == "Closed" && row.critical.isEmpty();
    m_listener->setProtocolResolveTimeoutMillis(endsByTimeOut ? kResolveTimeoutMillis
                                                              : kPatientResolveTimeoutMillis);
    QSslSocket *client = connectClient(row.tls, row.bytes);
    EXPECT_EQ(outcomeOf(client, before), row.outcome);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.critical);
    // The block list is read at the first connection of the process, and says so about its
    // entry that is no address.
    const QRegularExpression notTheBlockList(QStringLiteral("^(?!Ignored blockedPeerAddresses)"));
    EXPECT_TRUE(capture.texts(QtWarningMsg).filter(notTheBlockList).isEmpty());
    if (m_handOvers.size() > before) {
      QTcpSocket *socket = m_handOvers.back().socket;
      EXPECT_EQ(socket->parent(), nullptr);
      EXPECT_EQ(qobject_cast<QSslSocket *>(socket)->isEncrypted(), row.tls);
      // The receiver reads the connection from its first byte.
      ASSERT_TRUE(waitUntil([&] { return socket->bytesAvailable() >= row.bytes.size(); }));
      EXPECT_EQ(socket->peek(socket->bytesAvailable()), row.bytes);
    }
  }
}

// A peer that streams a GET line without end is read only as far as the decision needs (32769
// bytes) and closed: the server holds no more of it, plain or inside TLS.
TEST_F(TcpListenerTest, AnEndlessGetLineIsNotBuffered) {
  const QByteArray chunk(256 * 1024, 'a');
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "TLS" : "plain");
    m_listener->setProtocolResolveTimeoutMillis(kPatientResolveTimeoutMillis);
    test_support::LogCapture capture;
    test_support::MemoryGrowth memory;
    QSslSocket *client = connectClient(tls, "GET /");
    qint64 sent = 0;
    // 64 MiB if the server kept reading; a little of it waits in this client at any time.
    const bool closed = waitUntil([&] {
      if (client->state() == QAbstractSocket::UnconnectedState) {
        return true;
      }
      if (sent < (qint64(64) << 20) && client->bytesToWrite() + client->encryptedBytesToWrite() <
                                           qint64(chunk.size())) {
        sent += client->write(chunk);
      }
      return false;
    });
    EXPECT_TRUE(closed);
    EXPECT_LT(memory.peak(), qint64(16) << 20) << memory.peak();
  }
}

TEST_F(TcpListenerTest, ConstructionLogsTheAddressAndThePortTheSystemChose) {
  test_support::LogCapture capture;
  const SslCertificate &certificate = sharedSelfSignedCertificate();
  TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                       certificate.privateKey(), nullptr);
  ASSERT_TRUE(listener.isListening());
  EXPECT_NE(listener.serverPort(), 0);
  EXPECT_EQ(listener.protocolResolveTimeoutMillis(), 10000);
  EXPECT_EQ(capture.texts(QtDebugMsg),
            (QStringList{"Preparing TcpListener, address:  \"HostPort[m_host=127.0.0.1, "
                         "m_port=0]\"",
                         "TcpListener is waiting for incoming connections, address:  "
                         "\"HostPort[m_host=127.0.0.1, m_port=" +
                             QString::number(listener.serverPort()) + "]\""}));
}

TEST_F(TcpListenerTest, WithoutCertificateTlsIsRefusedAndPlainHttpStillWorks) {
  m_listener.reset();
  startListener(QSslCertificate(), QSslKey());
  {
    test_support::LogCapture capture;
    const size_t before = m_handOvers.size();
    EXPECT_EQ(outcomeOf(connectClient(true, kFrame), before), "Closed");
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"Failed to initiate SSL-Handshake, m_certificate or/and m_privateKey "
                          "are NULLs"});
  }
  const size_t before = m_handOvers.size();
  EXPECT_EQ(outcomeOf(connectClient(false, "GET / HTTP/1.1\r\n\r\n"), before), "Http");
}

TEST_F(TcpListenerTest, APeerOnTheBlockListIsClosedAtOnce) {
  test_support::LogCapture capture;
  const size_t before = m_handOvers.size();
  QSslSocket *blocked = connectClient(false, "GET / HTTP/1.1\r\n\r\n", "127.0.0.2");
  EXPECT_EQ(outcomeOf(blocked, before), "Closed");
  EXPECT_TRUE(capture.contains(QtDebugMsg, "Blocked: \"127.0.0.2\""));
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());

  // 127.0.0.1 is served as usual.
  const size_t later = m_handOvers.size();
  EXPECT_EQ(outcomeOf(connectClient(false, "GET / HTTP/1.1\r\n\r\n"), later), "Http");
}

// What an outside TLS client sees of the self-signed certificate.
TEST_F(TcpListenerTest, OpenSslClientSeesTheSelfSignedCertificate) {
  QProcess process;
  process.setProgram(QStringLiteral("sh"));
  process.setArguments(
      {QStringLiteral("-c"),
       QStringLiteral("openssl s_client -connect 127.0.0.1:%1 </dev/null 2>/dev/null | "
                      "openssl x509 -noout -text -dates")
           .arg(m_listener->serverPort())});
  process.start();
  ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (const char *part : {"Version: 1 (0x0)", "Serial Number: 1 (0x1)",
                           "Signature Algorithm: sha384WithRSAEncryption",
                           "Public Key Algorithm: rsaEncryption", "Public-Key: (4096 bit)"}) {
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
  }
  EXPECT_FALSE(text.contains(QLatin1String("X509v3 extensions")));
  for (const char *emptyName : {"Issuer: *\n", "Subject: *\n"}) {
    EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(emptyName)))) << emptyName;
  }
  const QRegularExpression dates(QStringLiteral("notBefore=(.+)\nnotAfter=(.+)\n"));
  const QRegularExpressionMatch match = dates.match(text);
  ASSERT_TRUE(match.hasMatch()) << text.toStdString();
  const auto parse = [](const QString &date) {
    QDateTime time = QLocale::c().toDateTime(date.simplified().chopped(4),
                                             QStringLiteral("MMM d HH:mm:ss yyyy"));
    time.setTimeSpec(Qt::UTC);
    return time;
  };
  EXPECT_EQ(parse(match.captured(1)).secsTo(parse(match.captured(2))), 94608000);
}

// Whether `openssl s_client` with these options completes a hand-shake with the listener.
bool opensslClientConnects(quint16 port, const char *options, QString *errors) {
  QProcess process;
  process.setProgram(QStringLiteral("sh"));
  process.setArguments({QStringLiteral("-c"),
                        QStringLiteral("openssl s_client -connect 127.0.0.1:%1 %2 </dev/null")
                            .arg(port)
                            .arg(QLatin1String(options))});
  process.start();
  const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; });
  if (!ended) {
    ADD_FAILURE() << "openssl s_client " << options << " did not end";
  }
  *errors = QString::fromLocal8Bit(process.readAllStandardError());
  return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// What outside TLS clients are offered: TLS 1.2 only with forward secrecy and AEAD ciphers.
TEST_F(TcpListenerTest, TlsOffersOnlyEcdheWithAeadBelowTls13) {
  const struct {
    const char *options;
    bool accepted;
  } rows[] = {
      {"-tls1_2 -cipher AES256-SHA", false},
      {"-tls1_2 -cipher AES128-GCM-SHA256", false},
      {"-tls1_2 -cipher ECDHE-RSA-AES256-SHA", false},
      {"-tls1_1 -cipher ALL@SECLEVEL=0", false},
      {"-tls1_2 -cipher ECDHE-RSA-AES256-GCM-SHA384", true},
      {"-tls1_2 -cipher ECDHE-RSA-CHACHA20-POLY1305", true},
      {"-tls1_3 -ciphersuites TLS_AES_256_GCM_SHA384", true},
      {"-tls1_3 -ciphersuites TLS_AES_128_GCM_SHA256", true},
      {"-tls1_3 -ciphersuites TLS_CHACHA20_POLY1305_SHA256", true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.options);
    QString errors;
    EXPECT_EQ(opensslClientConnects(m_listener->serverPort(), row.options, &errors), row.accepted)
        << errors.toStdString();
  }
}

// The key exchange groups a client may choose: X25519, P-256 and P-384 only, on either version;
// a finite-field group or a larger curve would let a client choose a costly handshake. In
// TLS 1.2 no pre-shared-key suite is offered either. Every handshake after the first runs on
// the handshake pool's shared context.
TEST_F(TcpListenerTest, TlsKeyExchangeIsLimitedToThreeCurves) {
  const struct {
    const char *options;
    bool accepted;
  } rows[] = {
      {"-tls1_3 -groups X25519", true},
      {"-tls1_3 -groups P-256", true},
      {"-tls1_3 -groups P-384", true},
      {"-tls1_2 -curves X25519", true},
      {"-tls1_2 -curves P-256", true},
      {"-tls1_2 -curves P-384", true},
      {"-tls1_3 -groups ffdhe2048", false},
      {"-tls1_3 -groups ffdhe8192", false},
      {"-tls1_3 -groups P-521", false},
      {"-tls1_3 -groups X448", false},
      {"-tls1_2 -curves ffdhe2048", false},
      {"-tls1_2 -curves ffdhe8192", false},
      {"-tls1_2 -curves P-521", false},
      {"-tls1_2 -curves X448", false},
      {"-tls1_2 -cipher ECDHE-PSK-CHACHA20-POLY1305 -psk 0123456789abcdef", false},
      {"-tls1_2 -cipher PSK:@SECLEVEL=0 -psk 0123456789abcdef", false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.options);
    test_support::LogCapture capture;
    QString errors;
    EXPECT_EQ(opensslClientConnects(m_listener->serverPort(), row.options, &errors), row.accepted)
        << errors.toStdString();
    // A suite the server admitted would have got as far as asking for the key.
    EXPECT_FALSE(capture.contains(QtDebugMsg,
                                  "SslSocketLogger::onPreSharedKeyAuthenticationRequired"));
  }
}

// A crowd of connections that each log a refusal writes one line of each kind; the count of the
// others comes with the first line after the spell.
TEST_F(TcpListenerTest, ACrowdOfRefusedConnectionsLogsOneLineOfEachKind) {
  m_listener->setProtocolResolveTimeoutMillis(kPatientResolveTimeoutMillis);
  // The start of an SSLv2-format ClientHello, which this server does not speak.
  const QByteArray sslV2Hello = QByteArray::fromHex("802e0103010015000000100700c0");
  const QByteArray notAProtocol = "SSH-2.0-OpenSSH_9.2\r\n";
  const struct {
    bool tls;
    QByteArray bytes;
    const char *line;
  } kinds[] = {
      {false, sslV2Hello, "Unknown protocol on  QHostAddress(\"127.0.0.1\")"},
      {false, kFrame, "DataFrame protocol on non-encrypted socket is not supported  "
                      "QHostAddress(\"127.0.0.1\")"},
      {true, QByteArray::fromHex("1603010010010000"),
       "Trying to initiate SSL-Handshake on already encrypted socket, aborting connection..."},
  };
  test_support::LogCapture capture;
  QList<QSslSocket *> clients;
  for (int i = 0; i < 20; ++i) {
    for (const auto &kind : kinds) {
      clients.append(connectClient(kind.tls, kind.bytes));
    }
    clients.append(connectClient(false, notAProtocol));
  }
  ASSERT_TRUE(waitUntil([&] {
    return std::all_of(clients.begin(), clients.end(), [](QSslSocket *client) {
      return client->state() == QAbstractSocket::UnconnectedState;
    });
  }));
  EXPECT_TRUE(m_handOvers.empty());
  QStringList expected;
  for (const auto &kind : kinds) {
    expected.append(QString::fromLatin1(kind.line));
  }
  QStringList logged = capture.texts(QtCriticalMsg);
  logged.sort();
  expected.sort();
  EXPECT_EQ(logged, expected);

  // Still the same capture: a new one would start the spells anew.
  const qsizetype loggedBefore = capture.texts(QtCriticalMsg).size();
  const FixedMonotonicClock afterTheSpell(currentMonotonicMillis() + LogFloodLimit::kQuietMillis);
  QSslSocket *next = connectClient(false, notAProtocol);
  ASSERT_TRUE(waitUntil([&] { return next->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(capture.texts(QtCriticalMsg).mid(loggedBefore),
            QStringList{"Unknown protocol on  QHostAddress(\"127.0.0.1\") "
                        "(39 more in the last 10 s not logged)"});
}

// A returning client resumes its session on either version, by ticket and in TLS 1.2 also by
// session id, when its handshakes run on another thread than the first one's: the threads share
// one TLS context. Handshakes run on the handshake threads at the background nice value, never on
// the listener's thread; a plain handshake never asks for a client certificate.
TEST_F(TcpListenerTest, AReturningOpenSslClientIsResumedOnAnyHandshakeThread) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  QMutex startsMutex;
  QList<QPair<QThread *, int>> starts;
  qtaux_network_impl::TlsHandshakePool::setStartedHookForTests([&](QThread *thread) {
    const int niceValue = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const QMutexLocker lock(&startsMutex);
    starts.append({thread, niceValue});
  });
  const auto takeStarts = [&] {
    const QMutexLocker lock(&startsMutex);
    return std::exchange(starts, {});
  };
  // The client waits for the server to close, so a TLS 1.3 ticket sent after the handshake is
  // always read; the listener hands the request over, and the test closes it.
  const auto runClient = [&](const QString &options) {
    QProcess process;
    process.setProgram(QStringLiteral("sh"));
    process.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("printf 'GET / HTTP/1.1\\r\\n\\r\\n' | "
                        "openssl s_client -connect 127.0.0.1:%1 -ign_eof -msg %2 2>&1")
             .arg(m_listener->serverPort())
             .arg(options)});
    process.start();
    size_t closed = m_handOvers.size();
    const bool ended = waitUntil([&] {
      for (; closed < m_handOvers.size(); ++closed) {
        m_handOvers[closed].socket->disconnectFromHost();
      }
      return process.state() == QProcess::NotRunning;
    });
    return ended ? QString::fromUtf8(process.readAllStandardOutput()) : QStringLiteral("Hanging");
  };
  const struct {
    const char *name;
    const char *options;
  } rows[] = {
      {"TLS 1.2 by ticket", "-tls1_2"},
      {"TLS 1.2 by session id", "-tls1_2 -no_ticket"},
      {"TLS 1.3 by ticket", "-tls1_3"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const QString session = directory.filePath(QLatin1String(row.name));
    const QString options = QLatin1String(row.options);
    const QString first = runClient(QStringLiteral("%1 -sess_out '%2'").arg(options, session));
    EXPECT_TRUE(first.contains(QLatin1String("ServerHello"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String("\nNew, "))) << first.toStdString();
    EXPECT_FALSE(first.contains(QLatin1String("CertificateRequest"))) << first.toStdString();
    const QList<QPair<QThread *, int>> firstStart = takeStarts();
    ASSERT_EQ(firstStart.size(), 1);
    QThread *firstThread = firstStart.first().first;
    // Connections made one after another go to the threads in turn, so one of the first two
    // returning ones is on another thread; a few more keep the test away from luck.
    int onOtherThreads = 0;
    for (int returning = 0; returning < 4; ++returning) {
      const QString again = runClient(QStringLiteral("%1 -sess_in '%2'").arg(options, session));
      EXPECT_TRUE(again.contains(QLatin1String("\nReused, "))) << again.toStdString();
      const QList<QPair<QThread *, int>> start = takeStarts();
      ASSERT_EQ(start.size(), 1);
      onOtherThreads += start.first().first != firstThread ? 1 : 0;
      for (const auto &[thread, niceValue] : firstStart + start) {
        EXPECT_NE(thread, m_listener->thread());
        EXPECT_EQ(niceValue, thread_priority::kBackgroundNiceValue);
      }
    }
    EXPECT_GE(onOtherThreads, 1);
  }
  qtaux_network_impl::TlsHandshakePool::setStartedHookForTests({});
}

TEST(TcpListenerDeathTest, ATakenPortEndsTheProcessWith255) {
  GTEST_FLAG_SET(death_test_style, "fast");
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  const quint16 port = holder.serverPort();
  EXPECT_EXIT(TcpListener(HostPort(QStringLiteral("127.0.0.1"), port), QSslCertificate(),
                          QSslKey(), nullptr),
              testing::ExitedWithCode(255),
              "Error in TcpListener, address:  \"HostPort\\[m_host=127\\.0\\.0\\.1, m_port=" +
                  std::to_string(port) + "\\]\" , error:  \"");
}

}  // namespace
