/*
 * Checks the chart request and response against two independent descriptions of one chart: an
 * object built through its constructors and the same content laid out as bytes by hand. The
 * helpers read the hand-made body, compare the result with the object and write it back, so an
 * error in either direction shows. Other bodies are bent in one respect at a time to show what the
 * readers refuse. The fixtures are functions that build a fresh value on every call, so the tests
 * share no state.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include "LogCapture.h"
#include "MessageBodyChecks.h"
#include "UserToRoomRelationProperties.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace {

using client_server_protocol::ResponseError;
using client_server_protocol::UsersToRoomsChartRequest;
using client_server_protocol::UsersToRoomsChartResponse;
using message_body_checks::argsOf;
using message_body_checks::expectMalformed;
using message_body_checks::expectReadsAs;
using message_body_checks::Form;

UserToRoomRelationProperties moderator() {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(true);
  return properties;
}

// Target 5, who shares room 3 with user 9 as its moderator, and room 4 alone.
UsersToRoomsChart sampleChart() {
  // The relations are deliberately given out of order: (9,3), (5,4), (5,3). The expected bytes
  // hold them as (5,3), (5,4), (9,3), so a canonical read also shows that the set is written by
  // user id and then room id, whatever order it was filled in.
  return UsersToRoomsChart(
      5, {{5, 1700000000001}, {9, 1700000000002}}, {{3, 1700000000003}, {4, 1700000000004}},
      UserToRoomRelationSet({UserToRoomRelation(9, 3, {}), UserToRoomRelation(5, 4, {}),
                             UserToRoomRelation(5, 3, moderator())}));
}

// The id-to-time records: key and value, 8 bytes little-endian each, in key order.
QByteArray timeRecords(const QList<std::pair<qint64, qint64>> &entries) {
  // Nothing is sorted here: the caller must pass the entries in ascending key order, or the bytes
  // will not match what the chart writes. Two entries give 32 bytes, with no count in front.
  QByteArray bytes;
  for (const auto &[id, time] : entries) {
    char record[16];
    qToLittleEndian<qint64>(id, record);
    qToLittleEndian<qint64>(time, record + 8);
    bytes.append(record, sizeof(record));
  }
  return bytes;
}

// The chart's wire form, written out item by item.
QByteArray sampleChartBytes() {
  // Lists nest as byte arrays: a relation is a serialised list, the relations are a list of those,
  // and that list is one item of the chart. The property bytes come from the class's own writer,
  // so their inner layout is not checked here.
  const auto relation = [](qint64 userId, qint64 roomId, const UserToRoomRelationProperties &p) {
    return argsOf(userId, roomId, p.toByteArray()).toByteArray();
  };
  const ArgList relations =
      argsOf(relation(5, 3, moderator()), relation(5, 4, {}), relation(9, 3, {}));
  return argsOf(qint64(5), timeRecords({{5, 1700000000001}, {9, 1700000000002}}),
                timeRecords({{3, 1700000000003}, {4, 1700000000004}}), relations.toByteArray())
      .toByteArray();
}

TEST(UsersToRoomsChartMessagesTest, ResponseCarriesTheWholeChartOrTheNullOne) {
  expectReadsAs(argsOf(qint32(7), sampleChartBytes()), UsersToRoomsChartResponse(7, sampleChart()),
                Form::Canonical);
  // The reader accepts the surplus third item, but the writer emits two, hence the normalised
  // form.
  expectReadsAs(argsOf(qint32(7), sampleChartBytes(), qint64(1)),
                UsersToRoomsChartResponse(7, sampleChart()), Form::Normalised);
  // An empty chart item: the client's copy is current.
  expectReadsAs(argsOf(qint32(7), QByteArray()), UsersToRoomsChartResponse(7, UsersToRoomsChart()),
                Form::Canonical);
  const UsersToRoomsChartResponse current =
      UsersToRoomsChartResponse::fromArgs(argsOf(qint32(7), QByteArray()));
  EXPECT_FALSE(current.isNull());
  EXPECT_TRUE(current.chart().isNull());
  EXPECT_EQ(current.error(), ResponseError());
  // A chart that is not null but holds nothing still travels.
  const UsersToRoomsChart empty(5, {}, {}, UserToRoomRelationSet());
  // This chart has a target but no entries. If it were written as an empty item it would come back
  // as the null chart, and the two meanings would merge.
  EXPECT_FALSE(UsersToRoomsChartResponse(7, empty).toArgs().toByteArray() ==
               argsOf(qint32(7), QByteArray()).toByteArray());
  EXPECT_TRUE(
      UsersToRoomsChartResponse::fromArgs(UsersToRoomsChartResponse(7, empty).toArgs()).chart() ==
      empty);

  const UsersToRoomsChart read =
      UsersToRoomsChartResponse::fromArgs(argsOf(qint32(7), sampleChartBytes())).chart();
  EXPECT_EQ(read.userToRoomRelations().relations().size(), 3);
  EXPECT_TRUE(read.userToRoomRelations().relationByUserIdAndRoomId(5, 3).properties() ==
              moderator());
  // The checksum survives the wire, even though the other chart was built with its relations in a
  // different order.
  EXPECT_EQ(read.checksum(), sampleChart().checksum());
}

TEST(UsersToRoomsChartMessagesTest, MalformedResponses) {
  using C = UsersToRoomsChartResponse;
  // In turn: no chart item, a number in place of the chart bytes, and a request id of 64 bits
  // where 32 are required.
  expectMalformed<C>(argsOf(qint32(7)));
  expectMalformed<C>(argsOf(qint32(7), qint64(5)));
  expectMalformed<C>(argsOf(qint64(7), sampleChartBytes()));
  // Chart bytes that are no list, and a list that is no chart: the chart reader's line first.
  expectMalformed<C>(argsOf(qint32(7), QByteArray("\xff\x01", 2)),
                     {QStringLiteral("Cannot create args")});
  const ArgList notAChart = argsOf(qint64(5), QByteArray());
  expectMalformed<C>(argsOf(qint32(7), notAChart.toByteArray()),
                     {QStringLiteral("Wrong args: \"%1\"").arg(notAChart.toString())});
}

TEST(UsersToRoomsChartMessagesTest, RequestCarriesTheClientsChecksum) {
  using C = UsersToRoomsChartRequest;
  const QByteArray checksum = sampleChart().checksum();
  ASSERT_EQ(checksum.size(), 20);
  expectReadsAs(argsOf(qint32(7), checksum), C(7, checksum), Form::Canonical);
  // An empty checksum is a valid request, not a malformed one.
  expectReadsAs(argsOf(qint32(7), QByteArray()), C(7, QByteArray()), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), checksum, true), C(7, checksum), Form::Normalised);
  expectMalformed<C>(argsOf(qint32(7)));
  // Text is not converted to bytes, and the items are not accepted in swapped order.
  expectMalformed<C>(argsOf(qint32(7), QString("checksum")));
  expectMalformed<C>(argsOf(checksum, qint32(7)));
}

TEST(UsersToRoomsChartMessagesTest, TextForms) {
  // The checksum is printed as lower-case hex with leading zeros kept, so the byte 0x0a appears as
  // 0a.
  EXPECT_EQ(UsersToRoomsChartRequest(7, QByteArray("\x0a\xff", 2)).toString(),
            QStringLiteral("UsersToRoomsChartRequest[requestId()=7, m_slaveChartChecksum=0aff]"));
  EXPECT_EQ(UsersToRoomsChartResponse(7, sampleChart()).toString(),
            QStringLiteral("UsersToRoomsChartResponse[m_requestId=7, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_chart=%1]")
                .arg(sampleChart().toString()));
}

}  // namespace
