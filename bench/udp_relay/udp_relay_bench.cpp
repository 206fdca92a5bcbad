// Voice frames relayed per second from one talker to ten listeners over loopback, against a bare
// loop written here that does the least any relay must: receive the datagram, decrypt it once,
// and encrypt and send it once per listener. Both run on the benchmark's thread; the talker
// sends a burst of frames and the round ends when all copies have arrived, so the waiting is
// shared by the burst. The ratio of BM_RelayFanOut10 to BM_BareRelayLoopBaseline items per
// second is the figure.
#include <benchmark/benchmark.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <memory>
#include <vector>

#include "AesCrypt.h"
#include "ArgList.h"
#include "HostPort.h"
#include "MorvekAudioFrame.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelationSet.h"
#include "core/NetworkMessage.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "voip/TransmitOpusFrameCommand.h"

using namespace client_server_protocol;
using namespace udp_datagram_processor_impl;

namespace {

constexpr int kListeners = 10;
// More distinct datagrams than the relay remembers against replays, which it would drop.
constexpr int kDistinctDatagrams = 2 * UdpConnection::kReplayWindowSize;
constexpr qint64 kRoomId = 5;
// Small enough for every socket's receive buffer.
constexpr int kBurst = 32;

QByteArray sessionIdOf(int index) { return QByteArray(32, char('A' + index)); }

quint16 freeUdpPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

// The talker's datagrams, each with its own IV, as a client sends a 150-byte Opus frame.
std::vector<QByteArray> talkerDatagrams(const QByteArray &key) {
  const QByteArray message =
      TransmitOpusFrameCommand(kRoomId, MorvekAudioFrame(QByteArray(150, 'v'), 1, 960))
          .toByteArray(false);
  ArgList inner;
  inner.addByteArray(sessionIdOf(0));
  inner.addByteArray(message);
  AesCrypt cipher;
  std::vector<QByteArray> datagrams;
  for (int i = 0; i < kDistinctDatagrams; ++i) {
    ArgList outer;
    outer.addByteArray(computeUserSessionIdHash(sessionIdOf(0)));
    outer.addByteArray(cipher.encrypt(inner.toByteArray(), key));
    datagrams.push_back(outer.toByteArray());
  }
  return datagrams;
}

struct Listeners {
  Listeners() {
    for (int i = 0; i < kListeners; ++i) {
      sockets.push_back(std::make_unique<QUdpSocket>());
      sockets.back()->bind(QHostAddress::LocalHost, 0);
      keys.push_back(AesCrypt::generateKey());
    }
  }

  // Reads what has arrived; true once every listener has had the burst.
  bool readAll(int *received) {
    for (const auto &socket : sockets) {
      while (socket->hasPendingDatagrams()) {
        socket->receiveDatagram();
        ++*received;
      }
    }
    return *received >= kListeners * kBurst;
  }

  std::vector<std::unique_ptr<QUdpSocket>> sockets;
  std::vector<QByteArray> keys;
};

void BM_RelayFanOut10(benchmark::State &state) {
  const quint16 port = freeUdpPort();
  UdpDatagramProcessorImpl relay;
  relay.restartUdpListener(HostPort(QStringLiteral("127.0.0.1"), port));
  Listeners listeners;
  const QByteArray talkerKey = AesCrypt::generateKey();
  QList<UserToRoomRelation> relations;
  for (int i = 0; i <= kListeners; ++i) {
    const qint64 userId = i + 1;
    relay.udpConnectionPool()->createUdpConnection(userId, sessionIdOf(i),
                                                   computeUserSessionIdHash(sessionIdOf(i)));
    UdpConnection *connection =
        relay.udpConnectionPool()->udpConnectionByUserSessionId(sessionIdOf(i));
    const bool isTalker = i == 0;
    connection->setUdpCryptKey(isTalker ? talkerKey : listeners.keys[i - 1]);
    const FlatSet<qint64> room({kRoomId});
    connection->setUserIntercomSummary(
        UserIntercomSummary(userId, isTalker ? FlatSet<qint64>() : room,
                            isTalker ? room : FlatSet<qint64>(), {}, {}));
    if (!isTalker) {
      connection->setPeer(QHostAddress(QHostAddress::LocalHost),
                          listeners.sockets[i - 1]->localPort());
    }
    relations.append(UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
  }
  relay.udpDatagramDispatcher()->setUserToRoomRelations(UserToRoomRelationSet(relations));
  const std::vector<QByteArray> datagrams = talkerDatagrams(talkerKey);
  QUdpSocket talker;
  talker.bind(QHostAddress::LocalHost, 0);
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) {
      talker.writeDatagram(datagrams[next++ % datagrams.size()], QHostAddress::LocalHost, port);
    }
    int received = 0;
    do {
      relay.onReadyRead();
    } while (!listeners.readAll(&received));
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_RelayFanOut10)->UseRealTime();

void BM_BareRelayLoopBaseline(benchmark::State &state) {
  QUdpSocket server;
  server.bind(QHostAddress::LocalHost, 0);
  Listeners listeners;
  const QByteArray talkerKey = AesCrypt::generateKey();
  const std::vector<QByteArray> datagrams = talkerDatagrams(talkerKey);
  QUdpSocket talker;
  talker.bind(QHostAddress::LocalHost, 0);
  AesCrypt cipher;
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) {
      talker.writeDatagram(datagrams[next++ % datagrams.size()], QHostAddress::LocalHost,
                           server.localPort());
    }
    int received = 0;
    do {
      while (server.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = server.receiveDatagram();
        // The sealed part starts after the outer list's hash item (1 tag, 4 length, 16 bytes)
        // and the sealed item's tag and length.
        const QByteArray plain = cipher.decrypt(datagram.data().mid(26), talkerKey);
        for (int i = 0; i < kListeners; ++i) {
          server.writeDatagram(cipher.encrypt(plain, listeners.keys[i]),
                               QHostAddress::LocalHost, listeners.sockets[i]->localPort());
        }
      }
    } while (!listeners.readAll(&received));
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_BareRelayLoopBaseline)->UseRealTime();

}  // namespace
