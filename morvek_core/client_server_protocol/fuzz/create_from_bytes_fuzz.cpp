// libFuzzer entry point for creation of a message from the bytes of one frame payload.
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/NetworkMessage.h"

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool quiet = (qInstallMessageHandler(silence), true);
  (void)quiet;
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const std::unique_ptr<client_server_protocol::NetworkMessage> message(
      client_server_protocol::NetworkMessage::createFromByteArray(bytes));
  if (message != nullptr) {
    // What a connection does next with a message it read.
    const std::unique_ptr<client_server_protocol::NetworkMessage> copy(message->clone());
    (void)copy->toByteArray(true);
    (void)copy->toString();
  }
  return 0;
}
