// One frame payload as a connection reads it: a message that reads is copied and written, and
// what it writes reads back to the same class and the same body.
#include <memory>

#include "DataSyncRequiredEvent.h"
#include "FuzzSupport.h"
#include "ServerErrorEvent.h"
#include "core/NetworkMessage.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/LoginRequest.h"

using client_server_protocol::NetworkMessage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::unique_ptr<NetworkMessage> message(
      NetworkMessage::createFromByteArray(fuzzBytes(data, size)));
  if (message == nullptr) {
    return 0;
  }
  FUZZ_REQUIRE(!message->isNull());
  const std::unique_ptr<NetworkMessage> copy(message->clone());
  FUZZ_REQUIRE(copy != nullptr && copy->type() == message->type());
  static_cast<void>(copy->toString());

  const QByteArray plain = copy->toByteArray(false);
  const std::unique_ptr<NetworkMessage> again(NetworkMessage::createFromByteArray(plain));
  FUZZ_REQUIRE(again != nullptr && again->type() == message->type());
  const QByteArray againPlain = again->toByteArray(false);
  if (againPlain != plain) {
    // A multimap's read puts each entry before the earlier ones of its key, so the entries
    // under one key come out reversed; a second read turns them back.
    const std::unique_ptr<NetworkMessage> twice(NetworkMessage::createFromByteArray(againPlain));
    FUZZ_REQUIRE(twice != nullptr && twice->toByteArray(false) == plain);
  }
  // The compressed form carries the same body.
  const std::unique_ptr<NetworkMessage> unpacked(
      NetworkMessage::createFromByteArray(copy->toByteArray(true)));
  FUZZ_REQUIRE(unpacked != nullptr && unpacked->toByteArray(false) == againPlain);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  using namespace client_server_protocol;
  return {
      ServerErrorEvent(QStringLiteral("Storage is full")).toByteArray(false),
      DataSyncRequiredEvent().toByteArray(false),
      // Over 256 bytes, so written compressed.
      ServerErrorEvent(QString(400, u'x')).toByteArray(true),
      LoginRequest().toByteArray(false),
      HandshakeRequest().toByteArray(false),
  };
}
