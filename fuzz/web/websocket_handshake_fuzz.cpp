// The header block of a WebSocket upgrade, as any client may send it, checked before the upgrade:
// either it may go on, or it gets one of the two 400 answers, with a reason.
#include "FuzzSupport.h"
#include "impl/WebSocketHandshakeCheck.h"

using http_request_processor_impl::webSocketHandshakeRefusal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  QByteArray reason;
  const QByteArray answer = webSocketHandshakeRefusal(bytes, &reason);
  FUZZ_REQUIRE(answer.isEmpty() == reason.isEmpty());
  FUZZ_REQUIRE(answer.isEmpty() || answer.startsWith("HTTP/1.1 400 Bad Request\r\n"));
  // Nothing of the request reaches the answer.
  FUZZ_REQUIRE(answer.isEmpty() || answer.endsWith("Connection: close\r\nContent-Length: 0\r\n\r\n"));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray head = "GET /api/v1/events HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";
  return {
      head + "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
      head + "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
      head + "sec-websocket-key:AAAAAAAAAAA=\r\nSEC-WEBSOCKET-VERSION: 13 \r\n\r\n",
      head + "Sec-WebSocket-Key: not base64\r\nSec-WebSocket-Version: 8\r\n\r\n",
  };
}
