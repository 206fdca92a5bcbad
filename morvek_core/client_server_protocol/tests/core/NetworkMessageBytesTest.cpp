/*
 * Checks the byte form of messages in both directions, plain and compressed. The helpers build a
 * compressed form by hand and read bytes back into an owned message, so that the reader is also
 * tested apart from the writer. Valid messages must come back as the same class with equal fields
 * and nothing logged. Bad input must give null and exact log lines, and inflating must stop at a
 * size cap whatever length the bytes declare. The hash of a session id is checked against fixed
 * vectors.
 */
#include <gmock/gmock.h>

#include <memory>

#include "DataFrame.h"
#include "DataSyncRequiredEvent.h"
#include "HexBytes.h"
#include "LogCapture.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/NetworkMessage.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "impl/BoundedUncompress.h"

namespace {

using namespace client_server_protocol;
using client_server_protocol_impl::uncompressBounded;
using client_server_protocol_impl::UncompressResult;
using test_support::LogCapture;

// The compressed form written by hand: mark, type id, then qCompress's form of the body.
QByteArray compressedForm(quint16 typeId, const QByteArray &qtCompressed) {
  // Both 16-bit numbers go low byte first: the mark 0x7F00 as 00 7f, and type 70 as 46 00. The
  // body's length, which qCompress puts in front of its stream, is big-endian.
  QByteArray bytes;
  bytes.append(char(0x00)).append(char(0x7F));
  bytes.append(char(typeId & 0xFF)).append(char(typeId >> 8));
  return bytes + qtCompressed;
}

QByteArray bodyOf(const QByteArray &plainForm) { return plainForm.sliced(2); }

// The caller of createFromByteArray owns the message, so the pointer is wrapped at once.
std::unique_ptr<NetworkMessage> create(const QByteArray &bytes) {
  return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(bytes));
}

template <typename C>
void expectRoundTrips(const C &message) {
  SCOPED_TRACE(message.toString().toStdString());
  const QByteArray plain = message.toByteArray(false);
  // Compressed whatever the body's size: for a short body toByteArray(true) stays plain, and only
  // this form takes it through decompression.
  const QByteArray handCompressed =
      compressedForm(quint16(message.type().toInt()), qCompress(bodyOf(plain)));
  for (const QByteArray &bytes : {plain, message.toByteArray(true), handCompressed}) {
    const auto read = create(bytes);
    ASSERT_NE(read.get(), nullptr);
    const auto *typed = dynamic_cast<const C *>(read.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(*typed, message);
    EXPECT_EQ(typed->toArgs().toByteArray(), message.toArgs().toByteArray());
  }
  for (const bool isCompressionAllowed : {false, true}) {
    EXPECT_EQ(message.toDataFrame(isCompressionAllowed),
              DataFrame(message.toByteArray(isCompressionAllowed)).toByteArray());
  }
}

TEST(NetworkMessageBytesTest, EveryClassRoundTripsThroughBothForms) {
  LogCapture capture;
  expectRoundTrips(ServerErrorEvent(QStringLiteral("You need to login first")));
  expectRoundTrips(ServerErrorEvent(QString(600, QChar(u'x'))));
  expectRoundTrips(DataSyncRequiredEvent(false));
  expectRoundTrips(UdpCryptKeyChangedEvent(QByteArray(32, '\x5A')));
  // With 5 bytes of head the body is 300005 bytes long, so toByteArray(true) really compresses it;
  // the 32-byte key above gives 37 bytes and stays plain.
  expectRoundTrips(UdpCryptKeyChangedEvent(QByteArray(300000, '\x5A')));
  expectRoundTrips(TypingStateBroadcast(3, 4, true, 5, 6));
  // The mark is no valid type for a message itself, but as an element of a type list it has to
  // survive like the others.
  const NetworkMessageTypeList types{NetworkMessageType::LoginRequest,
                                     NetworkMessageType::NetworkMessageWithCompressedArgsDataMark};
  expectRoundTrips(HandshakeRequest(1, 21, HostPort(QStringLiteral("chat.example"), 4433), types));
  expectRoundTrips(HandshakeResponse(1, ResponseError(QStringLiteral("old")), 21, 21,
                                     HostPort(QStringLiteral("other.example"), 1), "id", types));
  expectRoundTrips(InitConnectionRequest(2, QByteArray(32, 's')));
  expectRoundTrips(InitConnectionResponse(2, InitConnectionResponse::Status::NoSuchUserSessionError));
  expectRoundTrips(LoginRequest(3, "alice", "pw", ClientType::iOS, "token", false));
  expectRoundTrips(LoginResponse(3, LoginResponseStatus::Success, QByteArray(32, 's'), 7, true));
  expectRoundTrips(LogoutRequest(4));
  expectRoundTrips(LogoutResponse(4, ResponseError(QStringLiteral("no"))));
  expectRoundTrips(RenewWebApiAccessTokenRequest(5, 7, 1700000000000));
  expectRoundTrips(RenewWebApiAccessTokenResponse(5, QByteArray(16, 't')));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(NetworkMessageBytesTest, CompressionStartsPastTwoHundredFiftySixBodyBytes) {
  // A ByteArray item is 5 bytes of head and its bytes: a 251-byte key gives a 256-byte body.
  const UdpCryptKeyChangedEvent atThreshold(QByteArray(251, 'a'));
  // Compression is allowed, yet a body of exactly 256 bytes stays plain; the type id 153 is 0x99,
  // low byte first.
  const QByteArray plain = atThreshold.toByteArray(true);
  EXPECT_EQ(plain.size(), 2 + 256);
  EXPECT_EQ(plain.first(2), hex("9900"));

  const UdpCryptKeyChangedEvent pastThreshold(QByteArray(252, 'a'));
  EXPECT_EQ(pastThreshold.toByteArray(false).size(), 2 + 257);
  // One body byte more and the form shrinks from 259 bytes to 24: 4 of mark and type id, 4 of
  // length and 16 of stream.
  const QByteArray compressed = pastThreshold.toByteArray(true);
  // Mark, type 153, big-endian 257, then the stream; the stream is what Python's zlib.compress
  // writes for this body, and zlib.decompress of it gives the body back.
  EXPECT_EQ(compressed, hex("007f9900" "00000101" "789c93f8c3c0c0903882010046af6091"));
  EXPECT_EQ(qUncompress(compressed.sliced(4)), bodyOf(pastThreshold.toByteArray(false)));

  EXPECT_EQ(ServerErrorEvent(QString()).toByteArray(true).first(2), hex("4600"));
}

TEST(NetworkMessageBytesTest, CreationFailuresLogOneReasonAndGiveNull) {
  const QByteArray validBody = bodyOf(ServerErrorEvent(QStringLiteral("x")).toByteArray(false));
  // A row lists the critical lines in the order they are logged. An unassigned id such as 426
  // gives two, while 0 gives only the latter of them. In the last row the declared 0x04000001 is
  // 67108865, one past the cap, and is refused although the stream behind it is tiny.
  const struct {
    const char *what;
    QByteArray bytes;
    QStringList lines;
  } rows[] = {
      {"empty", QByteArray(), {"Cannot read quint16 from serializedNetworkMessage"}},
      {"one byte", hex("46"), {"Cannot read quint16 from serializedNetworkMessage"}},
      {"mark only", hex("007f"), {"Cannot read quint16 from serializedNetworkMessage"}},
      {"mark and one byte", hex("007f46"), {"Cannot read quint16 from serializedNetworkMessage"}},
      {"type 0", hex("0000"), {"Unexpected typeValue= 0"}},
      {"unassigned type", hex("aa01"), {"Unexpected value: 426", "Unexpected typeValue= 426"}},
      {"type 65535", hex("ffff"),
       {"Unexpected value: 65535", "Unexpected typeValue= 65535"}},
      {"unassigned type after the mark", hex("007faa01"),
       {"Unexpected value: 426", "Unexpected typeValue= 426"}},
      {"double mark", hex("007f007f") + qCompress(validBody),
       {"NetworkMessageWithCompressedArgsDataMark is unexpected"}},
      {"trailing garbage", hex("4600") + validBody + hex("00"), {"Cannot create args"}},
      {"refused items", hex("4600"),
       {"Wrong args: \"ArgList[]\"", "Cannot create ServerErrorEvent from QByteArray"}},
      {"damaged stream", compressedForm(70, hex("00000006789c00ff")),
       {"Cannot decompress NetworkMessage body"}},
      {"no length", compressedForm(70, hex("0000")), {"Cannot decompress NetworkMessage body"}},
      {"declared length over the cap", compressedForm(70, hex("04000001") + qCompress(validBody).sliced(4)),
       {"Decompressed NetworkMessage exceeds 67108864 bytes"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    LogCapture capture;
    EXPECT_EQ(create(row.bytes).get(), nullptr);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.lines);
    // Counted without the severity filter, so a line at another level fails the row too.
    EXPECT_EQ(capture.texts().size(), row.lines.size());
  }
}

TEST(NetworkMessageBytesTest, EmptyBodiesInBothForms) {
  LogCapture capture;
  // Four zero bytes are what qCompress writes for nothing: a valid empty body.
  for (const QByteArray &bytes : {hex("4500"), compressedForm(69, hex("00000000")),
                                  compressedForm(69, qCompress(QByteArray()))}) {
    // Type 69 reads an empty body as a value, unlike type 70, which refuses an empty list in the
    // failures above.
    const auto read = create(bytes);
    ASSERT_NE(dynamic_cast<const DataSyncRequiredEvent *>(read.get()), nullptr);
    EXPECT_FALSE(read->isNull());
  }
  // Bytes after the end of the stream are ignored, and the length is only a hint.
  const QByteArray body = bodyOf(ServerErrorEvent(QStringLiteral("hint")).toByteArray(false));
  QByteArray lyingHint = qCompress(body);
  // Byte 3 is the lowest of the big-endian length, so the body now claims to be 1 byte long, and
  // all of it must still be read.
  lyingHint[3] = char(1);
  for (const QByteArray &tail : {qCompress(body) + "trailing", lyingHint}) {
    const auto read = create(compressedForm(70, tail));
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(static_cast<const ServerErrorEvent &>(*read).explanation(), QStringLiteral("hint"));
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(NetworkMessageBytesTest, ZlibBombIsRefusedAtTheCap) {
  // About 65 KiB of stream that declares 16 bytes and inflates to one byte past the cap.
  const qsizetype cap = client_server_protocol_impl::kMaxDecompressedBodySize;
  QByteArray bomb = qCompress(QByteArray(cap + 1, '\0'), 9);
  // A check of the declared length alone would let these 16 bytes pass; the refusal has to come
  // from the size of the output itself.
  bomb.replace(0, 4, hex("00000010"));
  EXPECT_LT(bomb.size(), 120 * 1024);
  LogCapture capture;
  EXPECT_EQ(create(compressedForm(70, bomb)).get(), nullptr);
  EXPECT_EQ(capture.texts(), QStringList{"Decompressed NetworkMessage exceeds 67108864 bytes"});

  // Exactly at a cap is fine, one past is not; the output never grows past the cap.
  const QByteArray packed = qCompress(QByteArray(4096, 'z'));
  QByteArray out;
  EXPECT_EQ(uncompressBounded(packed, 4096, &out), UncompressResult::Ok);
  EXPECT_EQ(out, QByteArray(4096, 'z'));
  EXPECT_EQ(uncompressBounded(packed, 4095, &out), UncompressResult::TooLarge);
  // The call before left 4096 bytes in out; a refused call must leave neither them nor a part of
  // its own output there.
  EXPECT_TRUE(out.isEmpty());
  QByteArray truncated = packed;
  // The six bytes are the 4-byte checksum at the stream's end and 2 before it. The end is never
  // reached, so the result is Damaged, though 8192 leaves room for the output.
  truncated.chop(6);
  EXPECT_EQ(uncompressBounded(truncated, 8192, &out), UncompressResult::Damaged);
}

TEST(NetworkMessageBytesTest, SessionIdHashIsTheFirstSixteenBytesOfSha1) {
  // Vectors from Python's hashlib.sha1(...).digest()[:16].
  const struct {
    QByteArray id;
    QByteArray hash;
  } rows[] = {
      {QByteArray(), hex("da39a3ee5e6b4b0d3255bfef95601890")},
      {"abc", hex("a9993e364706816aba3e25717850c26c")},
      {hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
       hex("ae5bd8efea5322c4d9986d06680a7813")},
  };
  // SHA-1 gives 20 bytes, so the last 4 are dropped: for abc the full digest goes on with
  // 9cd0d89d, which is not in the expected hash.
  for (const auto &row : rows) {
    EXPECT_EQ(computeUserSessionIdHash(row.id), row.hash);
  }
}

}  // namespace
