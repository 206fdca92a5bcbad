#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "LogCapture.h"
#include "core/NetworkMessage.h"

namespace {

using client_server_protocol::NetworkMessage;

// Every seed of the fuzz target reads without a fault; what it reads is shown by the tests
// of the byte form, which hold the same vectors.
TEST(FuzzSeedReplayTest, EverySeedReadsCleanly) {
  const QDir seeds(QStringLiteral(MORVEK_PROTOCOL_FUZZ_SEEDS));
  const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(names.size(), 10);
  test_support::LogCapture capture;
  int read = 0;
  for (const QString &name : names) {
    QFile file(seeds.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const std::unique_ptr<NetworkMessage> message(
        NetworkMessage::createFromByteArray(file.readAll()));
    if (message != nullptr) {
      ++read;
      const std::unique_ptr<NetworkMessage> copy(message->clone());
      ASSERT_NE(copy.get(), nullptr) << name.toStdString();
      EXPECT_FALSE(copy->toByteArray(true).isEmpty());
    }
  }
  EXPECT_GE(read, 4);
}

}  // namespace
