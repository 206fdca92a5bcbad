// Resident memory per idle native connection. "server [COUNT]" listens on 127.0.0.1 with a
// self-signed certificate, prints "port N", and once COUNT connections (default 10000) are up
// prints the growth of its resident size divided by their number, the slope from half of them
// to all, and "leave"; once they have gone it prints its resident size against the idle one,
// taken after one connection of its own has come and gone. "clients COUNT PORT" opens
// the TLS connections and pings each every 20000 ms, inside the 45000 ms time-out. Run both
// through run_tcp_connection_memory_bench.sh, which raises the open-file limit.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "DataFrame.h"
#include "RamInfo.h"
#include "SslCertificateFactory.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "UdpCryptKeyChangedEvent.h"

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &text) {
  if (type >= QtCriticalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
}

const QByteArray &pingFrame() {
  static const QByteArray frame =
      DataFrame(client_server_protocol::UdpCryptKeyChangedEvent("ping").toByteArray(false))
          .toByteArray();
  return frame;
}

// Runs the event loop until `done` holds.
template <typename Done>
void runUntil(Done done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// One TLS connection of this process to the listener, with one frame, until the pool has
// taken it and, once it is closed, let it go again.
void serveOneConnection(quint16 port, const TcpConnectionPool &pool) {
  QSslSocket socket;
  socket.setPeerVerifyMode(QSslSocket::VerifyNone);
  socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
  socket.write(pingFrame());
  runUntil([&pool] { return pool.connectionCount() == 1; });
  socket.disconnectFromHost();
  runUntil([&pool] { return pool.connectionCount() == 0; });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int runServer(int count) {
  const SslCertificate certificate = SslCertificateFactory::createSelfSigned();
  TcpConnectionPool pool(nullptr);
  TcpListener listener(HostPort(QStringLiteral("127.0.0.1"), 0), certificate.certificate(),
                       certificate.privateKey(), nullptr);
  QObject::connect(&listener, &TcpListener::newDataFrameConnection, &pool,
                   &TcpConnectionPool::onNewDataFrameConnection);
  const quint64 coldBaseline = fetchRamInfo().m_processWorkingSetBytes;
  // The idle figure is that of a server that has served: the socket threads, the TLS backend
  // and its context are made by the first connection and stay, whatever came after.
  serveOneConnection(listener.serverPort(), pool);
  const quint64 baseline = fetchRamInfo().m_processWorkingSetBytes;
  std::printf("idle before the first connection %llu KiB, after it %llu KiB\n",
              static_cast<unsigned long long>(coldBaseline / 1024),
              static_cast<unsigned long long>(baseline / 1024));
  std::printf("port %d\n", listener.serverPort());
  std::fflush(stdout);
  // The resident size at half the connections, for the slope up to all of them.
  quint64 halfRss = 0;
  qsizetype halfConnections = 0;
  quint64 fullRss = 0;
  int reportsSinceEmpty = 0;
  QTimer report;
  QObject::connect(&report, &QTimer::timeout, [&] {
    const quint64 rss = fetchRamInfo().m_processWorkingSetBytes;
    const qsizetype connections = pool.connectionCount();
    std::printf("connections %lld rss %llu KiB\n", static_cast<long long>(connections),
                static_cast<unsigned long long>(rss / 1024));
    if (fullRss == 0 && halfRss == 0 && connections >= count / 2) {
      halfRss = rss;
      halfConnections = connections;
    }
    if (fullRss == 0 && connections >= count) {
      fullRss = rss;
      std::printf("per connection: %llu bytes\n",
                  static_cast<unsigned long long>((rss - baseline) / connections));
      if (connections > halfConnections) {
        std::printf("slope per connection: %llu bytes\n",
                    static_cast<unsigned long long>((rss - halfRss) /
                                                    quint64(connections - halfConnections)));
      }
      // The run script ends the clients on this line.
      std::printf("leave\n");
    } else if (fullRss != 0 && connections == 0 && ++reportsSinceEmpty == 2) {
      std::printf("after leaving: %llu KiB, %.2fx the idle %llu KiB\n",
                  static_cast<unsigned long long>(rss / 1024), double(rss) / double(baseline),
                  static_cast<unsigned long long>(baseline / 1024));
      QCoreApplication::quit();
    }
    std::fflush(stdout);
  });
  report.start(5000);
  return QCoreApplication::exec();
}

int runClients(int count, quint16 port) {
  std::vector<QSslSocket *> sockets;
  // Few handshakes at a time, so that none waits past the listener's 10000 ms for its first
  // bytes.
  int pending = 0;
  QTimer opener;
  QObject::connect(&opener, &QTimer::timeout, [&] {
    while (pending < 32 && static_cast<int>(sockets.size()) < count) {
      auto *socket = new QSslSocket;
      socket->setPeerVerifyMode(QSslSocket::VerifyNone);
      QObject::connect(socket, &QSslSocket::encrypted, [&pending] { --pending; });
      socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
      socket->write(pingFrame());
      sockets.push_back(socket);
      ++pending;
    }
  });
  opener.start(10);
  QTimer pinger;
  QObject::connect(&pinger, &QTimer::timeout, [&] {
    for (QSslSocket *socket : sockets) {
      socket->write(pingFrame());
    }
  });
  pinger.start(20000);
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(quietHandler);
  const QStringList args = app.arguments();
  if (args.size() >= 2 && args.at(1) == QLatin1String("server")) {
    return runServer(args.size() >= 3 ? args.at(2).toInt() : 10000);
  }
  if (args.size() >= 4 && args.at(1) == QLatin1String("clients")) {
    return runClients(args.at(2).toInt(), static_cast<quint16>(args.at(3).toUInt()));
  }
  std::fprintf(stderr, "usage: %s server [COUNT] | clients COUNT PORT\n", argv[0]);
  return 1;
}
