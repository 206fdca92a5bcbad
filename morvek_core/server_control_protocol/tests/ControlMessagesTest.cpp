/*
 * Checks control messages from the outside: objects are turned into bytes, read back through
 * NetworkMessage::createFromByteArray() and compared, while LogCapture records what is logged on
 * the way. Good input must give an equal object and no log line; bad input must give a null
 * pointer and exactly the listed critical lines. Further tests pin the byte form, the text form
 * and the counting of request ids.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

#include "LogCapture.h"
#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/PingRequest.h"
#include "control/PingResponse.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"

using namespace morvek_server_control_protocol;

namespace {

// Message is the concrete class, so the comparison covers its own fields and, through the
// defaulted operators of the base classes, the request id too.
template <typename Message>
void expectSameAfterRoundTrip(const Message &message) {
  SCOPED_TRACE(message.toString().toStdString());
  test_support::LogCapture logs;
  const std::unique_ptr<NetworkMessage> read =
      NetworkMessage::createFromByteArray(message.toByteArray());
  // A failed ASSERT leaves this helper only; the calling test goes on with its next message.
  ASSERT_TRUE(read != nullptr);
  // The cast proves that the type number in the bytes led to the right class, not merely to some
  // message.
  const auto *typed = dynamic_cast<const Message *>(read.get());
  ASSERT_TRUE(typed != nullptr);
  EXPECT_EQ(*typed, message);
  EXPECT_TRUE(logs.isEmpty()) << logs.texts().join(u'\n').toStdString();
}

TEST(ControlMessagesTest, APingRequestHasTheByteFormOfTheProtocol) {
  // The type comes first as two bytes, low byte first: 0a00 is 10. Each item is a tag byte and a
  // little-endian value: 06 with four bytes for the Int32 1, then 08 with eight bytes for the
  // Int64s 1000 (0x3e8) and 42 (0x2a). That makes 2 + 5 + 9 + 9 = 25 bytes.
  const QByteArray expected = QByteArray::fromHex(
      "0a00"
      "0601000000"
      "08e803000000000000"
      "082a00000000000000");
  EXPECT_EQ(PingRequest(1, 1000, 42).toByteArray(), expected);
  EXPECT_EQ(NetworkMessage::type(expected), NetworkMessageType::PingRequest);
}

TEST(ControlMessagesTest, EveryMessageReadsBackWithItsFields) {
  // The values sit at the edges where a conversion would lose something: quotes and a non-ASCII
  // letter in strings, a negative Int64, Int64s beyond 32 bits, the largest qint32 (2147483647)
  // and the largest quint16 (65535).
  expectSameAfterRoundTrip(ServerErrorEvent(QStringLiteral("Quota \"exceeded\"")));
  expectSameAfterRoundTrip(PingRequest(7, -5, 123456789012LL));
  expectSameAfterRoundTrip(PingResponse(7, 1700000000000LL));
  expectSameAfterRoundTrip(ServerInitialInfoRequest(2147483647));
  expectSameAfterRoundTrip(ServerInitialInfoResponse(3, 4242, QStringLiteral("/srv/morvek ü"),
                                                     QStringLiteral("::1"), 65535));
  expectSameAfterRoundTrip(CreateOrUpdateAdminAccountCommand(
      QStringLiteral("admin"), QStringLiteral("sha256:abc"), 1700000000000LL));
}

// Bytes that make no message: none, after the lines given, all Critical.
TEST(ControlMessagesTest, BytesThatMakeNoMessageAreLogged) {
  ArgList stringOnly;
  stringOnly.addString(QStringLiteral("x"));
  // Two strings without the time that should follow them, so reading fails while the hash is
  // already among the arguments.
  ArgList secretShape;
  secretShape.addString(QStringLiteral("admin"));
  secretShape.addString(QStringLiteral("hash"));
  const auto withType = [](qint16 type, const ArgList &args) {
    QByteArray bytes(2, '\0');
    // Low byte first, as in the real byte form: 300 is 0x012c and becomes 2c 01.
    bytes[0] = char(type & 0xff);
    bytes[1] = char((type >> 8) & 0xff);
    return bytes + args.toByteArray();
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    QStringList critical;
  };
  // An unusable type gives two lines, one for the value found and one for the type 0 it is then
  // treated as. Type 0 itself is accepted as a value and gives just the second line. In the
  // unparsable case, tag 06 is followed by one byte where an Int32 needs four. Where the items
  // parse but do not fit the class, the class logs its arguments and the caller then logs that no
  // message came of them.
  const std::vector<Case> cases = {
      {"one byte",
       QByteArray(1, '\x0a'),
       {QStringLiteral("serializedNetworkMessage.length() too small: 1. Must be at least 2."),
        QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
      {"type 5",
       withType(5, ArgList()),
       {QStringLiteral("Unexpected value: 5"),
        QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
      {"type 300",
       withType(300, ArgList()),
       {QStringLiteral("Unexpected value: 300"),
        QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
      {"type 0",
       withType(0, ArgList()),
       {QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0")}},
      {"items that do not parse",
       withType(10, ArgList()) + QByteArray("\x06\x01", 2),
       {QStringLiteral("Cannot create args")}},
      {"a request id that is a string",
       withType(12, stringOnly),
       {QStringLiteral("Wrong args: \"ArgList[String[x]]\""),
        QStringLiteral("Cannot create ServerInitialInfoRequest from QByteArray")}},
      {"an error event without its text",
       QByteArray::fromHex("0100"),
       {QStringLiteral("Wrong args: \"ArgList[]\""),
        QStringLiteral("Cannot create ServerErrorEvent from QByteArray")}},
      // The hash must not reach the log, whichever item holds it.
      {"an account command without its time",
       withType(14, secretShape),
       {QStringLiteral("Wrong args: \"ArgList[String(5), String(4)]\""),
        QStringLiteral("Cannot create CreateOrUpdateAdminAccountCommand from QByteArray")}},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    test_support::LogCapture logs;
    EXPECT_TRUE(NetworkMessage::createFromByteArray(testCase.bytes) == nullptr);
    EXPECT_EQ(logs.texts(QtCriticalMsg), testCase.critical);
    // The captured lines of all levels are counted here, so an extra warning or debug line fails
    // the case as well.
    EXPECT_EQ(logs.texts().size(), testCase.critical.size());
  }
}

TEST(ControlMessagesTest, ItemsBeyondTheClassAreIgnored) {
  ArgList args = PingResponse(9, 1000).toArgs();
  args.addString(QStringLiteral("later field"));
  // The first two bytes are the type; the argument list is replaced by one with a string after the
  // known fields.
  QByteArray bytes = PingResponse(9, 1000).toByteArray().left(2) + args.toByteArray();
  const std::unique_ptr<NetworkMessage> read = NetworkMessage::createFromByteArray(bytes);
  // The pointer is dereferenced below, so the test must stop here if nothing was read.
  ASSERT_TRUE(read != nullptr);
  EXPECT_EQ(*dynamic_cast<const PingResponse *>(read.get()), PingResponse(9, 1000));
}

TEST(ControlMessagesTest, TextFormsShowTheFieldsButNoSecret) {
  // The password hash appears by its length alone: "secret-hash" gives 11. A null message shows no
  // fields, just Null.
  const std::vector<std::pair<QString, QString>> cases = {
      {PingRequest(1, 1000, 42).toString(),
       QStringLiteral("PingRequest[m_requestId=1, m_clientTimestampUtcMillis=1000]")},
      {PingResponse().toString(), QStringLiteral("PingResponse[Null]")},
      {ServerInitialInfoRequest(5).toString(),
       QStringLiteral("ServerInitialInfoRequest[m_requestId=5]")},
      {ServerErrorEvent(QStringLiteral("gone")).toString(),
       QStringLiteral("ServerErrorEvent[m_explanation=gone]")},
      {ServerInitialInfoResponse(3, 77, QStringLiteral("/srv"), QStringLiteral("h"), 8).toString(),
       QStringLiteral("ServerInitialInfoResponse[requestId()=3, m_processId=77, "
                      "m_workingDirectory=/srv, m_host=h, m_port=8]")},
      {CreateOrUpdateAdminAccountCommand(QStringLiteral("root"), QStringLiteral("secret-hash"), 5)
           .toString(),
       QStringLiteral("CreateOrUpdateAdminAccountCommand[m_userName=root, "
                      "m_passwordHash.length()=11, m_lastModifiedUtcMillis=5]")},
      {CreateOrUpdateAdminAccountCommand().toString(),
       QStringLiteral("CreateOrUpdateAdminAccountCommand[Null]")},
  };
  for (const auto &[actual, expected] : cases) {
    EXPECT_EQ(actual, expected);
  }
}

TEST(ControlMessagesTest, RequestIdsCountUpByOne) {
  const qint32 first = Request::nextRequestId();
  // The counter is shared by the process, so another test may have drawn ids before; the exact
  // first value cannot be expected.
  EXPECT_GE(first, 1);
  EXPECT_EQ(Request::nextRequestId(), first + 1);
}

}  // namespace
