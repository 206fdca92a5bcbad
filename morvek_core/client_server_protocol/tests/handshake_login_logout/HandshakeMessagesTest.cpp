/*
 * Checks how the messages that set up a connection are read from hand-built argument lists: which
 * trailing items may be missing, how odd values are normalised, and what an error response keeps
 * of its request. Reads that must be silent are watched by a LogCapture created before them; where
 * a read is expected to log, the exact lines are compared. The type list is shared by the request
 * and response tests, so both sides are held to the same normal form.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/NetworkMessage.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"

namespace {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::InitConnectionRequest;
using client_server_protocol::InitConnectionResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageTypeList;
using client_server_protocol::ResponseError;
using test_support::LogCapture;
using Status = InitConnectionResponse::Status;

// The value 5 appears twice and out of order. Reading turns 5, 1, 5, 3 into 1, 3, 5, sorted and
// without duplicates.
const QList<qint16> kUnsortedTypes = {5, 1, 5, 3};

TEST(HandshakeMessagesTest, HandshakeRequestOptionalItems) {
  ArgList two;
  two.addInt32(1);
  two.addInt32(21);
  ArgList full = two;
  full.addString(QStringLiteral("chat.example"));
  full.addUInt16(4433);
  full.addInt16List(kUnsortedTypes);

  LogCapture capture;
  // Request id and protocol version are enough; host, port and type list then take empty values,
  // and nothing is logged.
  const HandshakeRequest minimal = HandshakeRequest::fromArgs(two);
  EXPECT_FALSE(minimal.isNull());
  EXPECT_EQ(minimal.morvekServerHostPort(), HostPort(QString(), 0));
  EXPECT_TRUE(minimal.networkMessageTypesSupportedByClient().isEmpty());

  const HandshakeRequest read = HandshakeRequest::fromArgs(full);
  EXPECT_EQ(read.networkMessageTypesSupportedByClient().toInt16List(), QList<qint16>({1, 3, 5}));
  EXPECT_EQ(read.toString(),
            QStringLiteral("HandshakeRequest[requestId()=1, m_clientProtocolVersion=21, "
                           "m_morvekServerHostPort=%1, "
                           "m_networkMessageTypesSupportedByClient={1,3,5}]")
                .arg(HostPort(QStringLiteral("chat.example"), 4433).toString()));
  EXPECT_TRUE(capture.isEmpty());

  // Host and port belong together. The host stands at index 2, so the reader looks for the port at
  // index 3, fails, and gives back the default request instead of one without a host.
  ArgList hostOnly = two;
  hostOnly.addString(QStringLiteral("chat.example"));
  EXPECT_EQ(HandshakeRequest::fromArgs(hostOnly), HandshakeRequest());
  // The inner quotation marks are part of the logged text and have to match too.
  EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("\"Cannot read quint16 by index 3\"")});
}

TEST(HandshakeMessagesTest, HandshakeResponseRedirectAndOptionalItems) {
  const auto items = [](const QString &host, quint16 port) {
    ArgList args;
    args.addInt32(1);
    args.addByteArray(QByteArray());
    args.addInt16(21);
    args.addInt16(21);
    args.addString(host);
    args.addUInt16(port);
    return args;
  };
  LogCapture capture;
  // A redirect needs both a host and a port other than 0. With either one lacking the response is
  // still accepted, but its redirect is null.
  for (const ArgList &args : {items(QString(), 4433), items(QStringLiteral("h"), 0)}) {
    const HandshakeResponse read = HandshakeResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(read.redirectHostPort().isNull());
    EXPECT_TRUE(read.serverId().isEmpty());
    EXPECT_TRUE(read.networkMessageTypesSupportedByServer().isEmpty());
  }
  ArgList full = items(QStringLiteral("other.example"), 4433);
  full.addByteArray(QByteArray::fromHex("abcd"));
  full.addInt16List(kUnsortedTypes);
  const HandshakeResponse read = HandshakeResponse::fromArgs(full);
  EXPECT_EQ(read.redirectHostPort(), HostPort(QStringLiteral("other.example"), 4433));
  // The server id is binary and is printed as hex, so the two bytes ab cd appear as abcd.
  EXPECT_TRUE(read.toString().endsWith(
      QStringLiteral("m_serverId=abcd, m_networkMessageTypesSupportedByServer={1,3,5}]")));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(HandshakeMessagesTest, InitConnectionStatusAndText) {
  LogCapture capture;
  QStringList lines;
  // An unknown status does not refuse the response: 2 and 7 are both mapped to UnknownError, and
  // the log line keeps the value that was received.
  for (const qint8 wire : {qint8(2), qint8(7)}) {
    ArgList args;
    args.addInt32(4);
    args.addInt8(wire);
    const InitConnectionResponse read = InitConnectionResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.status(), Status::UnknownError);
    // Each case starts a spell of the line's limit of its own.
    lines += capture.texts();
    capture.clear();
  }
  EXPECT_EQ(lines, QStringList({QStringLiteral("Unexpected statusValue: 2"),
                                          QStringLiteral("Unexpected statusValue: 7")}));
  // The text shows the length of the session id, not its bytes, so printing a request does not
  // reveal the id.
  EXPECT_EQ(InitConnectionRequest(3, QByteArray(32, 's')).toString(),
            QStringLiteral("InitConnectionRequest[requestId()=3, m_userSessionId.size()=32]"));
}

TEST(HandshakeMessagesTest, ErrorResponsesOfTheSetUpRequests) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  // The response takes over just the request id 9 and the error. The client's version 20 is not
  // echoed: both versions are 0, and host, server id and type list are empty.
  const auto handshake = NetworkMessage::createErrorResponse(
      HandshakeRequest(9, 20, HostPort(), NetworkMessageTypeList()), refused);
  ASSERT_NE(handshake.get(), nullptr);
  EXPECT_EQ(*dynamic_cast<const HandshakeResponse *>(handshake.get()),
            HandshakeResponse(9, refused, 0, 0, HostPort(), QByteArray(), NetworkMessageTypeList()));

  // Answered by type 6, not 79; the wire form has no error item, so only status 3 tells.
  const auto init =
      NetworkMessage::createErrorResponse(InitConnectionRequest(11, QByteArray("id")), refused);
  const auto *typed = dynamic_cast<const InitConnectionResponse *>(init.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->type().toInt(), 6);
  EXPECT_EQ(typed->requestId(), 11);
  // The object in memory still holds the error, although the written form below has just two items
  // and loses it.
  EXPECT_EQ(typed->error(), refused);
  EXPECT_EQ(typed->status(), Status::UnknownError);
  EXPECT_EQ(typed->toArgs().count(), 2);
  EXPECT_EQ(InitConnectionResponse::fromArgs(typed->toArgs()).error(), ResponseError());

  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace
