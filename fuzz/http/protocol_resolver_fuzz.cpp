// The first bytes of a connection on the shared port, as the protocol resolver sorts them while
// they arrive: the first input byte is the chunk size. The decision must not depend on how the
// bytes were cut, and the upgrade search never goes past its limit undecided.
#include "FuzzSupport.h"
#include "TcpSocketProtocolResolver.h"

namespace {

using Protocol = TcpSocketProtocolResolver::Protocol;

Protocol resolve(const QByteArray &bytes, qsizetype chunkSize) {
  TcpSocketProtocolResolver::UpgradeScan scan;
  for (qsizetype end = qMin(chunkSize, bytes.size());; end = qMin(end + chunkSize, bytes.size())) {
    const Protocol protocol = TcpSocketProtocolResolver::resolveProtocol(
        QByteArrayView(bytes.constData(), end), &scan);
    if (protocol != Protocol::Undefined || end == bytes.size()) {
      return protocol;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const qsizetype chunkSize = 1 + input.takeByte();
  const QByteArray bytes = input.rest().left(TcpSocketProtocolResolver::upgradeSearchLimit);
  const Protocol whole = resolve(bytes, bytes.size() + 1);
  FUZZ_REQUIRE(resolve(bytes, chunkSize) == whole);
  FUZZ_REQUIRE(bytes.size() < TcpSocketProtocolResolver::upgradeSearchLimit ||
               whole != Protocol::Undefined);
  // No decision before 8 bytes.
  FUZZ_REQUIRE(bytes.size() >= 8 || whole == Protocol::Undefined);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray heads[] = {
      "GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n\r\n",
      "GET / HTTP/1.1\r\nHost: h\r\n\r\n",
      "GET /ws HTTP/1.1\nupgrade: WebSocket\r\nconnection: upgrade\r\n",
      "POST /api HTTP/1.1\r\n\r\n",
      "QORMADF:",
      QByteArray::fromHex("1603010010010000"),
  };
  QList<QByteArray> seeds;
  for (const QByteArray &head : heads) {
    seeds.append(FuzzInputWriter().byte(3).bytes(head).toByteArray());
  }
  return seeds;
}
