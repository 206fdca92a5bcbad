/*
 * Checks that clone() gives a heap copy of the right class with equal fields, although the caller
 * gets only a NetworkMessage pointer. Real message classes are cloned and compared, one with a
 * large key to show that the bytes are shared. A stray class then carries types that no message
 * class stands for, so that clone() has to refuse, with a null pointer and one critical line.
 */
#include <gmock/gmock.h>

#include <memory>

#include "DataSyncRequiredEvent.h"
#include "LogCapture.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"

namespace {

using client_server_protocol::DataSyncRequiredEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::TypingStateBroadcast;
using client_server_protocol::UdpCryptKeyChangedEvent;
using test_support::LogCapture;

// A message whose stored type names no class, as only a fault could make one.
class StrayMessage : public NetworkMessage {
 public:
  explicit StrayMessage(NetworkMessageType type) : NetworkMessage(type, false) {}
  ArgList toArgs() const override { return ArgList(); }
  QString toString() const override { return QStringLiteral("StrayMessage[]"); }
};

template <typename C>
void expectCloneEquals(const C &message) {
  SCOPED_TRACE(message.toString().toStdString());
  const std::unique_ptr<NetworkMessage> copy(message.clone());
  // The equality below compares C objects, so the cast both checks the copy's class and gives
  // access to its fields.
  const auto *typed = dynamic_cast<const C *>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed, message);
}

TEST(MessageCopiesTest, CloneKeepsClassFieldsAndSharedData) {
  LogCapture capture;
  expectCloneEquals(ServerErrorEvent(QStringLiteral("refused")));
  expectCloneEquals(ServerErrorEvent());
  expectCloneEquals(DataSyncRequiredEvent(true));
  expectCloneEquals(TypingStateBroadcast(1, 2, false, -1, 9));
  expectCloneEquals(TypingStateBroadcast());

  auto original = std::make_unique<UdpCryptKeyChangedEvent>(QByteArray(1024 * 1024, 'k'));
  // Taken before the reset, since original is gone afterwards. The address stays valid to compare
  // because the copy holds the same buffer.
  const char *keyData = original->udpCryptKey().constData();
  const std::unique_ptr<NetworkMessage> copy(original->clone());
  original.reset();
  // A cast to a reference throws std::bad_cast when the class is wrong, so typed needs no null
  // check.
  const auto &typed = dynamic_cast<const UdpCryptKeyChangedEvent &>(*copy);
  EXPECT_EQ(typed.udpCryptKey().constData(), keyData);
  EXPECT_EQ(typed.udpCryptKey(), QByteArray(1024 * 1024, 'k'));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(MessageCopiesTest, CloneRefusesTypesWithoutAClass) {
  const struct {
    NetworkMessageType type;
    const char *line;
  } rows[] = {
      {NetworkMessageType::Unknown, "Unknown is unexpected"},
      {NetworkMessageType::NetworkMessageWithCompressedArgsDataMark,
       "NetworkMessageWithCompressedArgsDataMark is unexpected"},
      {NetworkMessageType::Value(426), "Unhandled case: \"426\""},
  };
  for (const auto &row : rows) {
    LogCapture capture;
    EXPECT_EQ(StrayMessage(row.type).clone(), nullptr);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.line)});
  }
}

}  // namespace
