// Framed messages per second from a loopback client through one socket worker thread to the
// main thread's signal, against the same bytes read straight from a plain socket on the main
// thread as the baseline (no framing, no message, no thread hop). Compare the bytes per second
// of BM_Worker* with those of the BM_RawSocketBaseline* of the same size: the figure is the ratio.
// BM_WorkerSendsOneLargeFrame goes the other way, from a message to the bytes a client reads.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "DataFrame.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UdpCryptKeyChangedEvent.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

struct SocketPair {
  std::unique_ptr<QTcpSocket> client;
  QTcpSocket *server = nullptr;
};

SocketPair openPair() {
  QTcpServer listener;
  listener.listen(QHostAddress::LocalHost, 0);
  SocketPair pair;
  pair.client = std::make_unique<QTcpSocket>();
  pair.client->connectToHost(QHostAddress::LocalHost, listener.serverPort());
  while (!listener.hasPendingConnections() ||
         pair.client->state() != QAbstractSocket::ConnectedState) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  pair.server = listener.nextPendingConnection();
  pair.server->setParent(nullptr);
  // As a native client does; otherwise a frame's last segment can wait for a delayed ack.
  pair.client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  return pair;
}

QByteArray streamOf(int frames, int payloadSize) {
  const QByteArray frame =
      DataFrame(UdpCryptKeyChangedEvent(QByteArray(payloadSize, 'k')).toByteArray(false))
          .toByteArray();
  QByteArray stream;
  stream.reserve(frame.size() * frames);
  for (int i = 0; i < frames; ++i) {
    stream.append(frame);
  }
  return stream;
}

void runWorker(benchmark::State &state, int frames, int payloadSize) {
  const QByteArray stream = streamOf(frames, payloadSize);
  TcpConnectionPool pool(nullptr);
  SocketPair pair = openPair();
  qint64 received = 0;
  QObject::connect(&pool, &TcpConnectionPool::networkMessage,
                   [&](const NetworkMessage &, TcpConnection *) { ++received; });
  // Large frames come from clients that have logged in; before login the smaller limits hold.
  QObject::connect(&pool, &TcpConnectionPool::connectionCreated,
                   [](TcpConnection *connection) { connection->setUserSessionId("bench"); });
  pool.onNewDataFrameConnection(pair.server);
  for (auto _ : state) {
    received = 0;
    pair.client->write(stream);
    while (received < frames) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.SetBytesProcessed(state.iterations() * stream.size());
}

void runBaseline(benchmark::State &state, int frames, int payloadSize) {
  const QByteArray stream = streamOf(frames, payloadSize);
  SocketPair pair = openPair();
  std::unique_ptr<QTcpSocket> server(pair.server);
  qint64 received = 0;
  QObject::connect(server.get(), &QTcpSocket::readyRead,
                   [&] { received += server->readAll().size(); });
  for (auto _ : state) {
    received = 0;
    pair.client->write(stream);
    while (received < stream.size()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.SetBytesProcessed(state.iterations() * stream.size());
}

// One message framed and written by the connection, read whole by a plain client socket:
// compare with BM_RawSocketBaselineOneLargeFrame of the same size, which writes ready bytes.
void BM_WorkerSendsOneLargeFrame(benchmark::State &state) {
  const QByteArray key(static_cast<int>(state.range(0)) - 64, 'k');
  const qint64 frameSize = streamOf(1, static_cast<int>(key.size())).size();
  TcpConnectionPool pool(nullptr);
  SocketPair pair = openPair();
  TcpConnection *connection = nullptr;
  QObject::connect(&pool, &TcpConnectionPool::connectionCreated, [&](TcpConnection *created) {
    connection = created;
    connection->setUserSessionId("bench");
  });
  pool.onNewDataFrameConnection(pair.server);
  qint64 received = 0;
  QObject::connect(pair.client.get(), &QTcpSocket::readyRead,
                   [&] { received += pair.client->readAll().size(); });
  for (auto _ : state) {
    received = 0;
    connection->sendToClient(UdpCryptKeyChangedEvent(key));
    while (received < frameSize) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * frameSize);
}
BENCHMARK(BM_WorkerSendsOneLargeFrame)->Arg(1 << 20)->Arg(8 << 20)->UseRealTime();

void BM_WorkerSmallFrames(benchmark::State &state) { runWorker(state, 10000, 32); }
BENCHMARK(BM_WorkerSmallFrames)->UseRealTime();
void BM_RawSocketBaselineSmallFrames(benchmark::State &state) { runBaseline(state, 10000, 32); }
BENCHMARK(BM_RawSocketBaselineSmallFrames)->UseRealTime();

// Cutting one frame that arrives in many reads must stay linear in its size: the time per
// byte of 1 MiB and of 8 MiB (the largest payload) should match.
void BM_WorkerOneLargeFrame(benchmark::State &state) {
  runWorker(state, 1, static_cast<int>(state.range(0)) - 64);
}
BENCHMARK(BM_WorkerOneLargeFrame)->Arg(1 << 20)->Arg(8 << 20)->UseRealTime();
void BM_RawSocketBaselineOneLargeFrame(benchmark::State &state) {
  runBaseline(state, 1, static_cast<int>(state.range(0)) - 64);
}
BENCHMARK(BM_RawSocketBaselineOneLargeFrame)->Arg(1 << 20)->Arg(8 << 20)->UseRealTime();

}  // namespace
