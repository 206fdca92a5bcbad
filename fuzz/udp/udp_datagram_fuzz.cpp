// One datagram as the voice relay reads it from its socket, for a relay that knows two sessions
// sharing a room. The first byte picks how much of the envelope the input leaves to the fuzzer:
// 0 the whole payload; 1 the inner list, sealed and wrapped for the first session; 2 the message
// bytes alone, put in a correct inner list. Whatever the relay sends back must be sealed for
// one of its sessions and name it.
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "AesCrypt.h"
#include "ArgList.h"
#include "FuzzSupport.h"
#include "HostPort.h"
#include "MorvekAudioFrame.h"
#include "OldMorvekAudioFrame.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelationSet.h"
#include "core/NetworkMessage.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

using namespace client_server_protocol;
using namespace udp_datagram_processor_impl;

namespace {

const QByteArray kSessionIds[] = {QByteArray(32, 'a'), QByteArray(32, 'b')};
const QByteArray kKeys[] = {QByteArray(32, 'k'), QByteArray(32, 'l')};

ArgList innerOf(const QByteArray &messageBytes) {
  ArgList inner;
  inner.addByteArray(kSessionIds[0]);
  inner.addByteArray(messageBytes);
  return inner;
}

QByteArray envelopeOf(const QByteArray &innerBytes) {
  ArgList outer;
  outer.addByteArray(computeUserSessionIdHash(kSessionIds[0]));
  outer.addByteArray(AesCrypt().encrypt(innerBytes, kKeys[0]));
  return outer.toByteArray();
}

// Both sessions talk to and listen in room 5, where both users are members; the first hears its
// own voice too, so every path that sends is open.
struct Relay {
  Relay() {
    ensureFuzzApplication();
    sink.bind(QHostAddress::LocalHost, 0);
    impl.restartUdpListener(HostPort(QStringLiteral("127.0.0.1"), 0));
    QList<UserToRoomRelation> relations;
    for (int i = 0; i < 2; ++i) {
      const qint64 userId = i + 1;
      impl.udpConnectionPool()->createUdpConnection(userId, kSessionIds[i],
                                                    computeUserSessionIdHash(kSessionIds[i]));
      UdpConnection *connection =
          impl.udpConnectionPool()->udpConnectionByUserSessionId(kSessionIds[i]);
      connection->setUdpCryptKey(kKeys[i]);
      connection->setUserIntercomSummary(UserIntercomSummary(
          userId, FlatSet<qint64>({5}), FlatSet<qint64>({5}), {}, {}));
      connection->setPeer(QHostAddress(QHostAddress::LocalHost), sink.localPort());
      relations.append(UserToRoomRelation(userId, 5, UserToRoomRelationProperties()));
    }
    impl.udpConnectionPool()->udpConnectionByUserSessionId(kSessionIds[0])->setVoiceEchoEnabled(
        true);
    impl.udpDatagramDispatcher()->setUserToRoomRelations(UserToRoomRelationSet(relations));
  }

  QUdpSocket sink;
  UdpDatagramProcessorImpl impl;
};

// A datagram to a client: the sealed [session id, message bytes] of one of the sessions.
bool isSealedForASession(const QByteArray &payload) {
  for (int i = 0; i < 2; ++i) {
    ArgList inner;
    QByteArray sessionId;
    QByteArray messageBytes;
    if (ArgList::fromByteArray(AesCrypt().decrypt(payload, kKeys[i]), &inner) &&
        inner.getByteArray(0, &sessionId) && sessionId == kSessionIds[i] &&
        inner.getByteArray(1, &messageBytes)) {
      delete NetworkMessage::createFromByteArray(messageBytes);
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Relay relay;
  FuzzInput input(data, size);
  const quint8 mode = input.takeByte() % 3;
  const QByteArray rest = input.rest();
  QByteArray payload = rest;
  if (mode == 1) {
    payload = envelopeOf(rest);
  } else if (mode == 2) {
    payload = envelopeOf(innerOf(rest).toByteArray());
  }
  QNetworkDatagram datagram(payload, QHostAddress(QHostAddress::LocalHost), 0);
  datagram.setSender(QHostAddress(QHostAddress::LocalHost), relay.sink.localPort());
  relay.impl.processDatagram(datagram);
  while (relay.sink.hasPendingDatagrams()) {
    FUZZ_REQUIRE(isSealedForASession(relay.sink.receiveDatagram().data()));
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const MorvekAudioFrame opus(QByteArray(60, 'o'), 1, 960);
  const OldMorvekAudioFrame legacy(QByteArray(40, 'p'), 2, 1700000000000);
  const auto asMessage = [](const NetworkMessage &message) {
    return FuzzInputWriter().byte(2).bytes(message.toByteArray(false)).toByteArray();
  };
  return {
      FuzzInputWriter().byte(0).bytes(envelopeOf(innerOf(UdpPingRequest(7).toByteArray(false))
                                                     .toByteArray()))
          .toByteArray(),
      FuzzInputWriter().byte(1).bytes(innerOf(UdpPingRequest(8).toByteArray(false)).toByteArray())
          .toByteArray(),
      asMessage(UdpPingRequest(9)),
      asMessage(TransmitOpusFrameCommand(5, opus)),
      asMessage(TransmitOpusFrameCommand(-1, opus)),
      asMessage(TransmitOpusFrameCommand(6, opus)),
      asMessage(TransmitAudioFrameCommand(legacy)),
  };
}
