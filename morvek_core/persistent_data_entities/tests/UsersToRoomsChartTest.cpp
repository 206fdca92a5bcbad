/*
 * Pins down the chart's checksum and its text form. The expected checksums are either fixed
 * digests or a SHA-1 taken over bytes assembled in the test: a null marker, the target user id,
 * the users map, the rooms map, then the relations with their properties. Changing that order or
 * the properties blob changes the digest and fails here.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "ByteArrayReader.h"
#include "UsersToRoomsChart.h"

namespace {

UserToRoomRelationProperties moderatorProperties() {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(true);
  return properties;
}

// Digests computed with python3 hashlib over the bytes the comments give.
TEST(UsersToRoomsChartTest, NullAndEmptyChartsDifferInTheFirstByte) {
  // 01, then the target user id 0 as 8 bytes.
  EXPECT_EQ(UsersToRoomsChart().checksum().toHex(), "80e331473af6cb0cd7ae6f75793070cfbc4d642b");
  // 00, then the target user id 0 as 8 bytes.
  EXPECT_EQ(UsersToRoomsChart(0, {}, {}, UserToRoomRelationSet()).checksum().toHex(),
            "c259e771b237769cb6bce9a5ab734c576a6da3e1");
}

// Room 10 is passed before room 7 but hashed after it. The input comes to 57 bytes, with no count
// or separator between the two maps.
TEST(UsersToRoomsChartTest, ChecksumCoversBothMapsInKeyOrder) {
  // 00; 5; then user 5 at 1000, room 7 at -3, room 10 at 2000, each number 8 bytes.
  const UsersToRoomsChart chart(5, {{5, 1000}}, {{10, 2000}, {7, -3}}, UserToRoomRelationSet());
  EXPECT_EQ(chart.checksum().toHex(), "2e85f9a1466b859f470fa0570df23afcd159e576");
}

TEST(UsersToRoomsChartTest, ChecksumCoversEveryRelationWithItsProperties) {
  const UserToRoomRelationSet relations({UserToRoomRelation(8, 3, UserToRoomRelationProperties()),
                                         UserToRoomRelation(2, 3, moderatorProperties())});
  const UsersToRoomsChart chart(2, {{2, 11}, {8, 12}}, {{3, 13}}, relations);

  QByteArray expected;
  appendInt8(expected, 0);
  // Target user 2, then user 2 at 11 and user 8 at 12, then room 3 at 13.
  for (qint64 number : {2, 2, 11, 8, 12, 3, 13}) {
    appendInt64(expected, number);
  }
  // Relations in (user id, room id) order, each followed by its properties BLOB unprefixed.
  appendInt64(expected, 2);
  appendInt64(expected, 3);
  expected.append(moderatorProperties().toByteArray());
  appendInt64(expected, 8);
  appendInt64(expected, 3);
  expected.append(UserToRoomRelationProperties().toByteArray());
  EXPECT_EQ(chart.checksum(), QCryptographicHash::hash(expected, QCryptographicHash::Sha1));

  // Differs from the first chart only in the moderator flag of relation (2, 3), which is enough to
  // change both checksum and equality.
  const UsersToRoomsChart plainModerator(
      2, {{2, 11}, {8, 12}}, {{3, 13}},
      UserToRoomRelationSet({UserToRoomRelation(8, 3, UserToRoomRelationProperties()),
                             UserToRoomRelation(2, 3, UserToRoomRelationProperties())}));
  EXPECT_NE(chart.checksum(), plainModerator.checksum());
  EXPECT_NE(chart, plainModerator);
}

TEST(UsersToRoomsChartTest, PrintsSizesOnly) {
  EXPECT_EQ(UsersToRoomsChart().toString(), "UsersToRoomsChart[Null]");
  const UsersToRoomsChart chart(
      4, {{1, 1}, {4, 2}}, {{9, 3}},
      UserToRoomRelationSet({UserToRoomRelation(4, 9, UserToRoomRelationProperties())}));
  // The target id is printed in full; the maps and relations appear as counts.
  EXPECT_EQ(chart.toString(),
            "UsersToRoomsChart[m_targetUserId=4, m_userIdToLastModifiedPairs.size()=2, "
            "m_roomIdToLastModifiedPairs.size()=1, m_userToRoomRelations.size()=1]");
}

}  // namespace
