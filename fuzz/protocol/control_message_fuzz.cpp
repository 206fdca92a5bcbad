// One control channel frame payload as the executor reads it: a message that reads writes bytes
// that read back to the same type and the same bytes.
#include <memory>

#include "FuzzSupport.h"
#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/PingRequest.h"
#include "control/PingResponse.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"

using morvek_server_control_protocol::NetworkMessage;

// Parses the bytes as a control message, writes it, parses that output and writes once more. The
// comparison is between the two written forms and not with the input, so an input that spells a
// message in another way may still pass. Bytes that the parser rejects end the run early and count
// as fine.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::unique_ptr<NetworkMessage> message =
      NetworkMessage::createFromByteArray(fuzzBytes(data, size));
  if (message == nullptr) {
    return 0;
  }
  FUZZ_REQUIRE(!message->isNull());
  // The text is not used; the call makes the printing code run on parsed values.
  static_cast<void>(message->toString());
  const QByteArray written = message->toByteArray();
  const std::unique_ptr<NetworkMessage> again = NetworkMessage::createFromByteArray(written);
  // The null test has to come first, as type() is called through the pointer.
  FUZZ_REQUIRE(again != nullptr && again->type() == message->type());
  FUZZ_REQUIRE(again->toByteArray() == written);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  using namespace morvek_server_control_protocol;
  return {
      ServerErrorEvent(QStringLiteral("Instance suspended")).toByteArray(),
      PingRequest(1, 1000, 42).toByteArray(),
      PingResponse(1, 1000).toByteArray(),
      ServerInitialInfoRequest(2).toByteArray(),
      ServerInitialInfoResponse(2, 42, QStringLiteral("/srv/morvek"), QStringLiteral("127.0.0.1"),
                                7777)
          .toByteArray(),
      CreateOrUpdateAdminAccountCommand(QStringLiteral("admin"), QStringLiteral("hash"), 5)
          .toByteArray(),
  };
}
