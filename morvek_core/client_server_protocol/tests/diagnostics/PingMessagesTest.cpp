/*
 * Pins the wire form of the ping messages: messages are written and read back, hand-built argument
 * lists are read, and the results are compared as objects, as bytes and as text. The helpers
 * assemble a body item by item, so a test can shorten, lengthen or mistype it in ways the message
 * classes would not write themselves. The tests share constants and helpers but no mutable state,
 * so they can run in any order. Where silence in the log matters, the LogCapture has to exist
 * before the calls it watches.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMultiMap>

#include "../room/MessageReadChecks.h"
#include "LogCapture.h"
#include "PingScore.h"
#include "PingTimes.h"
#include "core/NetworkMessage.h"
#include "diagnostics/ping/PingScoresRequest.h"
#include "diagnostics/ping/PingScoresResponse.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "diagnostics/ping/PingTimesResponse.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/ping/UdpPingResponse.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using test_support::LogCapture;

// The stamps differ by 333 ms and exceed 32 bits, so a reader that swapped, duplicated or
// truncated them would yield an unequal message.
constexpr qint64 kClientTime = 1700000000123;
constexpr qint64 kServerTime = 1700000000456;

// The list is taken by value, so the caller's prefix stays unchanged and can serve further cases,
// as stamped does in OptionalTimeItems.
ArgList withInt16(ArgList args, qint16 value) {
  args.addInt16(value);
  return args;
}

ArgList withTimes(ArgList args, const QList<qint16> &times) {
  args.addInt16List(times);
  return args;
}

// One record as the peer writes it: user id, latency, jitter, little-endian.
QByteArray record(const char *userIdHex, const char *latencyHex, const char *jitterHex) {
  // The parts are 8, 2 and 2 bytes, which makes 12 per record. The low byte comes first: "1400" is
  // 0x0014, or 20, and "ff7f" is 0x7fff, or 32767.
  return QByteArray::fromHex(userIdHex) + QByteArray::fromHex(latencyHex) +
         QByteArray::fromHex(jitterHex);
}

PingTimeSeries series(const QList<qint16> &times) { return PingTimeSeries::fromTimes(times); }

TEST(PingMessagesTest, WrittenMessagesReadBackEqual) {
  expectCanonical(TcpPingRequest(7, kClientTime, 35));
  expectCanonical(TcpPingRequest(7, kClientTime, -1));
  expectCanonical(TcpPingResponse(7, kClientTime, kServerTime));
  expectCanonical(UdpPingRequest(3));
  expectCanonical(UdpPingResponse(3, ResponseError()));
  expectCanonical(UdpPingResponse(3, ResponseError(QStringLiteral("Unsupported Protocol"))));
  expectCanonical(PingScoresRequest(4));
  expectCanonical(PingScoresResponse(4, {}));
  QMultiMap<qint64, PingScore> scores;
  // The map sorts by key, so user 3 precedes user 9 although it is inserted later. The pair -1 and
  // 32767 covers a negative value and the largest qint16.
  scores.insert(9, PingScore(20, 3));
  scores.insert(3, PingScore(-1, 32767));
  expectCanonical(PingScoresResponse(4, scores));
  expectCanonical(PingTimesRequest(5, 10));
  expectCanonical(PingTimesResponse(5, PingTimes()));
  QMultiMap<qint64, PingTimeSeries> times;
  times.insert(42, series({10, 20, 30}));
  // A user without any times must survive the round trip as an entry with an empty series, not
  // vanish from the map.
  times.insert(7, series({}));
  expectCanonical(PingTimesResponse(5, PingTimes(times)));

  // A peer's list is carried whole, also beyond what a session keeps.
  QList<qint16> longList;
  // The values run from 0 to 99, so a list that was cut or reordered on the way would not compare
  // equal.
  for (qint16 i = 0; i < 100; ++i) {
    longList.append(i);
  }
  QMultiMap<qint64, PingTimeSeries> longTimes;
  longTimes.insert(1, series(longList));
  expectCanonical(PingTimesResponse(5, PingTimes(longTimes)));
}

// The third item of both TCP messages may be missing and then reads as 0. If it is present it must
// have the right type, otherwise the whole message is refused.
TEST(PingMessagesTest, OptionalTimeItems) {
  const ArgList stamped = argsOf(qint32(7), kClientTime);
  expectReadsAs(stamped, TcpPingRequest(7, kClientTime, 0));
  // Items are read by position, so a string after the three known items does no harm.
  ArgList longer = withInt16(stamped, 5);
  longer.addString(QStringLiteral("ignored"));
  expectReadsAs(longer, TcpPingRequest(7, kClientTime, 5));
  // The value 5 would fit, but a 32-bit item is not accepted where a 16-bit one belongs.
  expectRefused<TcpPingRequest>(argsOf(qint32(7), kClientTime, qint32(5)));
  expectRefused<TcpPingRequest>(argsOf(qint32(7)));
  expectRefused<TcpPingRequest>(argsOf(qint32(7), qint32(5)));

  expectReadsAs(stamped, TcpPingResponse(7, kClientTime, 0));
  expectRefused<TcpPingResponse>(argsOf(qint32(7), kClientTime, qint32(5)));
  expectRefused<TcpPingResponse>(argsOf(qint32(7)));
  // A response without a server time is still a real message; the zero stamp must not make it
  // count as null.
  EXPECT_FALSE(TcpPingResponse::fromArgs(stamped).isNull());
}

TEST(PingMessagesTest, RefusalsOfPings) {
  const ResponseError error(QStringLiteral("Unsupported Protocol"));
  // The capture spans the whole test, so the check at the end also proves that the two nullptr
  // results further down are silent.
  LogCapture capture;
  const auto tcpRefusal =
      NetworkMessage::createErrorResponse(TcpPingRequest(7, kClientTime, 5), error);
  // The cast shows which concrete response was made for the request. tcp points into the object
  // held by tcpRefusal, so tcpRefusal has to stay in scope, and the assertion stops the test
  // before a null pointer is used.
  const auto *tcp = dynamic_cast<const TcpPingResponse *>(tcpRefusal.get());
  ASSERT_NE(tcp, nullptr);
  EXPECT_EQ(*tcp, TcpPingResponse(7, error));
  // The error stays off the wire: the peer reads an answer without error and without stamps.
  EXPECT_EQ(tcp->toArgs().toByteArray(), argsOf(qint32(7), qint64(0), qint64(0)).toByteArray());
  const TcpPingResponse tcpRead = TcpPingResponse::fromArgs(tcp->toArgs());
  EXPECT_EQ(tcpRead.error(), ResponseError());
  EXPECT_EQ(tcpRead, TcpPingResponse(7, 0, 0));

  const auto udpRefusal = NetworkMessage::createErrorResponse(UdpPingRequest(3), error);
  const auto *udp = dynamic_cast<const UdpPingResponse *>(udpRefusal.get());
  ASSERT_NE(udp, nullptr);
  // Unlike the TCP answer, the UDP answer carries its error on the wire, so it survives writing
  // and reading.
  EXPECT_EQ(UdpPingResponse::fromArgs(udp->toArgs()), UdpPingResponse(3, error));

  // These two requests have no error answer, so a caller of createErrorResponse has to be ready
  // for nullptr.
  EXPECT_EQ(NetworkMessage::createErrorResponse(PingScoresRequest(4), error), nullptr);
  EXPECT_EQ(NetworkMessage::createErrorResponse(PingTimesRequest(5, 10), error), nullptr);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(PingMessagesTest, ScoreRecords) {
  const QByteArray user5 = record("0500000000000000", "1400", "0300");
  const QByteArray user3 = record("0300000000000000", "ffff", "ff7f");
  const auto scoresOf = [](const QByteArray &bytes) {
    return PingScoresResponse::fromArgs(argsOf(qint32(4), bytes)).pingScores();
  };
  EXPECT_TRUE(scoresOf(QByteArray()).isEmpty());
  // An empty map does not show that the message was accepted, so the empty case is also checked
  // for null.
  EXPECT_FALSE(PingScoresResponse::fromArgs(argsOf(qint32(4), QByteArray())).isNull());
  // Eleven bytes are one short of a record, and an incomplete record is dropped without refusing
  // the message.
  EXPECT_TRUE(scoresOf(user5.left(11)).isEmpty());
  EXPECT_EQ(scoresOf(user5), (QMultiMap<qint64, PingScore>{{5, PingScore(20, 3)}}));
  // 25 bytes: two records, the last byte ignored.
  const QMultiMap<qint64, PingScore> two = scoresOf(user5 + user3 + QByteArray(1, 'x'));
  ASSERT_EQ(two.size(), 2);
  EXPECT_EQ(two.value(5), PingScore(20, 3));
  EXPECT_EQ(two.value(3), PingScore(-1, 32767));

  // Written: keys ascending, the entries of a key most recently inserted first; so records
  // read in the order 9a, 3, 9b are written 3, 9b, 9a.
  const QByteArray user9a = record("0900000000000000", "0a00", "0100");
  const QByteArray user9b = record("0900000000000000", "0b00", "0200");
  // The expected scores come from another order of users but keep 9a ahead of 9b, so both maps
  // hold the two entries of user 9 in the same order.
  expectReadsAs(argsOf(qint32(4), user9a + user3 + user9b),
                PingScoresResponse(4, scoresOf(user3 + user9a + user9b)));
  EXPECT_EQ(PingScoresResponse::fromArgs(argsOf(qint32(4), user9a + user3 + user9b))
                .toArgs()
                .toByteArray(),
            argsOf(qint32(4), user3 + user9b + user9a).toByteArray());
  // Two records of one user, read and written again, come out reversed.
  EXPECT_EQ(PingScoresResponse::fromArgs(argsOf(qint32(4), user9a + user9b)).toArgs().toByteArray(),
            argsOf(qint32(4), user9b + user9a).toByteArray());

  expectRefused<PingScoresResponse>(argsOf(qint32(4)));
  expectRefused<PingScoresResponse>(argsOf(qint32(4), QStringLiteral("scores")));
}

TEST(PingMessagesTest, PingTimePairs) {
  const auto timesOf = [](const ArgList &args) {
    return PingTimesResponse::fromArgs(args).pingTimes().seriesByUserId();
  };
  using Map = QMultiMap<qint64, PingTimeSeries>;
  expectReadsAs(argsOf(qint32(1)), PingTimesResponse(1, PingTimes()));
  EXPECT_EQ(timesOf(argsOf(qint32(1), qint64(42))), (Map{{42, series({})}}));
  // A mistyped or missing pair item reads as user 0 or an empty list; the pair is kept.
  EXPECT_EQ(timesOf(withTimes(argsOf(qint32(1), QStringLiteral("user")), {5})),
            (Map{{0, series({5})}}));
  // Items are taken in twos: 42 gets 43 as its list, which has the wrong type and reads as empty,
  // and 44 is left at the end without a list.
  EXPECT_EQ(timesOf(argsOf(qint32(1), qint64(42), qint64(43), qint64(44))),
            (Map{{42, series({})}, {44, series({})}}));

  // Entries of one user come out reversed; keys ascend.
  ArgList pairs = withTimes(argsOf(qint32(1), qint64(9)), {1});
  pairs.addInt64(3);
  pairs.addInt16List({2});
  pairs.addInt64(9);
  pairs.addInt16List({3, 4});
  ArgList written = withTimes(argsOf(qint32(1), qint64(3)), {2});
  written.addInt64(9);
  written.addInt16List({3, 4});
  written.addInt64(9);
  written.addInt16List({1});
  const PingTimesResponse read = PingTimesResponse::fromArgs(pairs);
  EXPECT_EQ(read.toArgs().toByteArray(), written.toByteArray());

  // Only the request id is mandatory here. A missing or 64-bit id refuses the message, whereas a
  // bad pair does not.
  expectRefused<PingTimesResponse>(ArgList());
  expectRefused<PingTimesResponse>(argsOf(qint64(1), qint64(42)));
}

TEST(PingMessagesTest, MismatchedBodiesAreRefused) {
  expectRefused<UdpPingResponse>(argsOf(qint32(3)));
  expectRefused<UdpPingResponse>(argsOf(qint32(3), QStringLiteral("error")));
  expectRefused<UdpPingRequest>(ArgList());
  expectRefused<UdpPingRequest>(argsOf(qint64(3)));
  expectRefused<PingScoresRequest>(argsOf(QStringLiteral("4")));
  expectRefused<PingTimesRequest>(argsOf(qint32(5)));
  // The limit is required and typed strictly: a 64-bit 10 is refused just like a missing one.
  expectRefused<PingTimesRequest>(argsOf(qint32(5), qint64(10)));
  // Surplus items after the request id are ignored.
  expectReadsAs(argsOf(qint32(3), true), UdpPingRequest(3));
  expectReadsAs(argsOf(qint32(4), qint32(1)), PingScoresRequest(4));
  EXPECT_EQ(PingTimesRequest().maxPingTimesCount(), 0);
}

TEST(PingMessagesTest, TextForms) {
  QMultiMap<qint64, PingScore> scores;
  scores.insert(9, PingScore(20, 3));
  scores.insert(3, PingScore(7, 1));
  QMultiMap<qint64, PingTimeSeries> times;
  times.insert(42, series({10, 20}));
  // Responses print their error even when there is none, and the TCP response does so although its
  // error is not written to the wire.
  const QString noError = QStringLiteral("ResponseError[m_errorCode=0, m_errorText=]");
  EXPECT_EQ(TcpPingRequest(7, 100, 35).toString(),
            "TcpPingRequest[requestId()=7, m_clientTimestampUtcInMillis=100, "
            "m_previousRoundTripTimeInMillis=35]");
  EXPECT_EQ(TcpPingResponse(7, 100, 200).toString(),
            "TcpPingResponse[m_requestId=7, m_error=" + noError +
                ", m_clientTimestampUtcInMillis=100, m_serverTimestampUtcInMillis=200]");
  EXPECT_EQ(UdpPingRequest(3).toString(), "UdpPingRequest[requestId()=3]");
  EXPECT_EQ(UdpPingResponse(3, ResponseError()).toString(),
            "UdpPingResponse[m_requestId=3, m_error=" + noError + "]");
  // User 9 was inserted first but is printed after user 3, because the text follows the ascending
  // keys of the map.
  EXPECT_EQ(PingScoresResponse(4, scores).toString(),
            "PingScoresResponse[m_requestId=4, m_error=" + noError +
                ", 3=PingScore[m_latencyInMillis=7, m_jitterInMillis=1], "
                "9=PingScore[m_latencyInMillis=20, m_jitterInMillis=3]]");
  EXPECT_EQ(PingTimesRequest(5, 10).toString(),
            "PingTimesRequest[requestId()=5, m_maxPingTimesCount=10]");
  EXPECT_EQ(PingTimesResponse(5, PingTimes(times)).toString(),
            "PingTimesResponse[m_requestId=5, m_error=" + noError +
                ", m_pingTimes=PingTimes[42={10,20}]]");
  // A default-constructed request prints just its type name and Null, without any field values.
  EXPECT_EQ(PingTimesRequest().toString(), "PingTimesRequest[Null]");
}

}  // namespace
