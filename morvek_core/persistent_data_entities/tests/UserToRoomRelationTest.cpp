/*
 * Checks one user-to-room relation, its properties, the ordered set of relations and the bundle
 * that serves them by user and by room. The first helpers build the stored bytes by hand, so the
 * layout is tested against literal bytes and not against the writer itself. relation() makes
 * values that differ only in ids and the moderator flag, and pairsOf() turns a set into its id
 * pairs in iteration order, so a wrong order fails a test just as a missing pair does.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "HexBytes.h"
#include "LogCapture.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationBundle.h"
#include "UserToRoomRelationProperties.h"
#include "UserToRoomRelationSet.h"

namespace {

using test_support::LogCapture;
using Pair = QPair<qint64, qint64>;

// The cast to quint32 makes the shift run on an unsigned value, so negative input is well defined
// too. 258 gives 02 01 00 00.
QByteArray littleEndian32(qint32 value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) {
    bytes += char((quint32(value) >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// One ArgMap pair written out by hand: Int16 key (keys here fit one byte), then a ByteArray
// holding the one item.
QByteArray oneByteKeyEntry(int key, const QByteArray &item) {
  // For key 1 and the item 01 01 this gives 04 01 00 18 02 00 00 00 01 01. The literal 00 is the
  // key's high byte, so a key above 255 cannot be written this way.
  return hex("04") + QByteArray(1, char(key)) + hex("00") + hex("18") +
         littleEndian32(qint32(item.size())) + item;
}

QByteArray boolArgItem(bool value) { return value ? hex("0101") : hex("0100"); }

// The 25 room permission flags as stored, each an Int8 state; key 19 (nudge) may differ.
QByteArray roomPermissionsBlob(char nudgeState = 2) {
  QByteArray bytes;
  // Each entry takes 10 bytes, 8 in front of the two-byte item, so the whole blob has 250. The
  // default state 2 has to match a default-constructed RoomPermissions, or the first blob
  // comparison fails.
  for (int key = 1; key <= 25; ++key) {
    bytes += oneByteKeyEntry(key, hex("02") + QByteArray(1, key == 19 ? nudgeState : char(2)));
  }
  return bytes;
}

QByteArray relationBlob(bool moderator, bool archived, bool pinned, bool muted,
                        const QByteArray &permissions) {
  // Permissions are wrapped twice: the item is itself a ByteArray with its own tag and length, and
  // the entry adds another length around it. For 250 bytes of permissions the inner length is 250
  // and the outer 255.
  return oneByteKeyEntry(1, boolArgItem(moderator)) + oneByteKeyEntry(2, boolArgItem(archived)) +
         oneByteKeyEntry(3, boolArgItem(pinned)) + oneByteKeyEntry(4, boolArgItem(muted)) +
         oneByteKeyEntry(5, hex("18") + littleEndian32(qint32(permissions.size())) + permissions);
}

// The moderator flag doubles as a marker: where two relations share a pair, it shows which of them
// was kept.
UserToRoomRelation relation(qint64 userId, qint64 roomId, bool moderator = false) {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(moderator);
  return UserToRoomRelation(userId, roomId, properties);
}

QList<Pair> pairsOf(const UserToRoomRelationSet &set) {
  QList<Pair> pairs;
  for (const UserToRoomRelation &r : set) {
    pairs.append({r.userId(), r.roomId()});
  }
  return pairs;
}

TEST(UserToRoomRelationPropertiesTest, BlobIsByteExact) {
  // Default properties still write all five keys; nothing is left out for being at its default.
  EXPECT_EQ(UserToRoomRelationProperties().toByteArray(),
            relationBlob(false, false, false, false, roomPermissionsBlob()));

  UserToRoomRelationProperties properties;
  properties.setIsModerator(true);
  properties.setIsNotificationsMuted(true);
  RoomPermissions permissions;
  permissions.m_canSendNudge = PermissionState::Denied;
  properties.setPersonalRoomPermissions(permissions);
  // Denied is stored as state 0 under key 19 and leaves the other 24 entries as they were.
  const QByteArray expected = relationBlob(true, false, false, true, roomPermissionsBlob(0));
  EXPECT_EQ(properties.toByteArray(), expected);
  EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(expected), properties);
}

TEST(UserToRoomRelationPropertiesTest, ReadsLeniently) {
  UserToRoomRelationProperties archivedAndPinned;
  archivedAndPinned.setIsArchived(true);
  archivedAndPinned.setIsPinned(true);
  struct Case {
    const char *name;
    QByteArray blob;
    UserToRoomRelationProperties expected;
    QStringList criticalLines;
  };
  // Key 1 with item 02 01 is an Int8 where a bool is expected, so the moderator flag stays false.
  // The bytes ff 00 are passed over silently as a whole blob but log one critical line when they
  // stand as the permissions under key 5.
  const Case cases[] = {
      {"empty blob", QByteArray(), UserToRoomRelationProperties(), {}},
      {"no ArgMap", hex("ff00"), UserToRoomRelationProperties(), {}},
      {"missing keys and wrong types",
       oneByteKeyEntry(1, hex("0201")) + oneByteKeyEntry(2, boolArgItem(true)) +
           oneByteKeyEntry(3, boolArgItem(true)),
       archivedAndPinned,
       {}},
      {"damaged permissions keep the flags",
       oneByteKeyEntry(2, boolArgItem(true)) + oneByteKeyEntry(3, boolArgItem(true)) +
           oneByteKeyEntry(5, hex("1802000000ff00")),
       archivedAndPinned,
       {"ArgMap::fromByteArray failed"}},
      {"unknown keys ignored",
       relationBlob(false, true, true, false, roomPermissionsBlob()) +
           oneByteKeyEntry(9, boolArgItem(true)),
       archivedAndPinned,
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(c.blob), c.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
}

TEST(UserToRoomRelationPropertiesTest, TextForm) {
  UserToRoomRelationProperties properties;
  properties.setIsPinned(true);
  EXPECT_EQ(properties.toString(),
            QStringLiteral("UserToRoomRelationProperties[m_isModerator=false, "
                           "m_isArchived=false, m_isPinned=true, m_isNotificationsMuted=false, "
                           "m_personalRoomPermissions=") +
                RoomPermissions().toString() + QLatin1Char(']'));
}

TEST(UserToRoomRelationTest, NullAndValueConstructor) {
  const UserToRoomRelation null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.userId(), 0);
  EXPECT_EQ(null.roomId(), 0);
  EXPECT_EQ(null.properties(), UserToRoomRelationProperties());
  EXPECT_EQ(null.toString(), QStringLiteral("UserToRoomRelation[Null]"));

  const UserToRoomRelation r = relation(4, 9, true);
  EXPECT_FALSE(r.isNull());
  EXPECT_EQ(r.userId(), 4);
  EXPECT_EQ(r.roomId(), 9);
  EXPECT_TRUE(r.properties().isModerator());
  EXPECT_FALSE(r == relation(4, 9, false));
  EXPECT_TRUE(r == relation(4, 9, true));
  // Same ids and properties as the null relation, yet not equal: the null state takes part in the
  // comparison.
  EXPECT_FALSE(UserToRoomRelation(0, 0, {}) == null);
}

TEST(UserToRoomRelationSetTest, InsertKeepsPairOrderAndReplaces) {
  UserToRoomRelationSet set;
  set.insert(relation(2, 5));
  set.insert(relation(1, 9));
  set.insert(relation(2, 3));
  set.insert(relation(1, 9, true));
  EXPECT_EQ(pairsOf(set), (QList<Pair>{{1, 9}, {2, 3}, {2, 5}}));
  EXPECT_TRUE(set.relationByUserIdAndRoomId(1, 9).properties().isModerator());

  // Replacing at the end, inserting in the middle and before the first element.
  set.insert(relation(2, 5, true));
  set.insert(relation(2, 4));
  set.insert(relation(0, 100));
  EXPECT_EQ(pairsOf(set), (QList<Pair>{{0, 100}, {1, 9}, {2, 3}, {2, 4}, {2, 5}}));
  EXPECT_TRUE(set.relationByUserIdAndRoomId(2, 5).properties().isModerator());
}

// The constructor and insert() treat duplicates in opposite ways: here the first (3, 1), the
// moderator, is kept, whereas insert() lets the later one win.
TEST(UserToRoomRelationSetTest, BuiltFromListKeepsFirstOfEachPair) {
  const UserToRoomRelationSet set(
      QList<UserToRoomRelation>{relation(3, 1, true), relation(1, 2), relation(3, 1, false)});
  EXPECT_EQ(pairsOf(set), (QList<Pair>{{1, 2}, {3, 1}}));
  EXPECT_TRUE(set.relationByUserIdAndRoomId(3, 1).properties().isModerator());
}

TEST(UserToRoomRelationSetTest, LookUpRemoveAndIds) {
  UserToRoomRelationSet set(
      QList<UserToRoomRelation>{relation(4, 7), relation(1, 8), relation(1, 7)});
  // User 4 and room 8 both occur, but not together, so a match on one id is not enough.
  EXPECT_TRUE(set.relationByUserIdAndRoomId(4, 8).isNull());
  EXPECT_TRUE(set.relationByUserIdAndRoomId(9, 9).isNull());
  EXPECT_TRUE(UserToRoomRelationSet().relationByUserIdAndRoomId(1, 7).isNull());
  EXPECT_EQ(set.relationByUserIdAndRoomId(1, 8), relation(1, 8));

  EXPECT_EQ(set.userIds().list(), (QList<qint64>{1, 4}));
  EXPECT_EQ(set.roomIds().list(), (QList<qint64>{7, 8}));
  const QMap<qint64, FlatSet<qint64>> byRoom = set.userIdsByRoomId();
  EXPECT_EQ(byRoom.keys(), (QList<qint64>{7, 8}));
  EXPECT_EQ(byRoom.value(7).list(), (QList<qint64>{1, 4}));
  EXPECT_EQ(byRoom.value(8).list(), QList<qint64>{1});
  EXPECT_TRUE(UserToRoomRelationSet().userIdsByRoomId().isEmpty());

  // Removing a pair that is not there changes nothing, even though both ids are in use.
  set.remove(4, 8);
  EXPECT_EQ(set.size(), 3);
  set.remove(1, 8);
  EXPECT_EQ(pairsOf(set), (QList<Pair>{{1, 7}, {4, 7}}));
}

TEST(UserToRoomRelationSetTest, TextForm) {
  EXPECT_EQ(UserToRoomRelationSet().toString(), QStringLiteral("UserToRoomRelationSet[]"));
  UserToRoomRelationSet set;
  set.insert(relation(1, 7));
  set.insert(relation(2, 3));
  const QString properties = UserToRoomRelationProperties().toString();
  EXPECT_EQ(set.toString(), QStringLiteral("UserToRoomRelationSet[1:7:") + properties +
                                QStringLiteral(", 2:3:") + properties + QLatin1Char(']'));
}

TEST(UserToRoomRelationBundleTest, ThreeViewsStayInStep) {
  UserToRoomRelationBundle bundle(UserToRoomRelationSet(
      QList<UserToRoomRelation>{relation(1, 7), relation(1, 8), relation(2, 7)}));
  EXPECT_EQ(pairsOf(bundle.relationsByUserId(1)), (QList<Pair>{{1, 7}, {1, 8}}));
  EXPECT_EQ(pairsOf(bundle.relationsByRoomId(7)), (QList<Pair>{{1, 7}, {2, 7}}));
  EXPECT_TRUE(bundle.relationsByUserId(5).isEmpty());
  EXPECT_TRUE(bundle.relationsByRoomId(5).isEmpty());

  // Replacing must reach the full set and both groupings. Room 7 lists users 1 and 2 in that
  // order, which is why index 1 is the replaced relation.
  bundle.insert(relation(2, 7, true));
  EXPECT_TRUE(bundle.all().relationByUserIdAndRoomId(2, 7).properties().isModerator());
  EXPECT_TRUE(bundle.relationsByUserId(2).at(0).properties().isModerator());
  EXPECT_TRUE(bundle.relationsByRoomId(7).at(1).properties().isModerator());
  EXPECT_EQ(bundle.all().size(), 3);

  bundle.insert(relation(3, 9));
  EXPECT_EQ(pairsOf(bundle.relationsByRoomId(9)), (QList<Pair>{{3, 9}}));

  // Neither pair exists: 5 is unknown on both sides, while user 1 and room 9 are each known from
  // other relations. The size stays at 4, the first three plus (3, 9).
  bundle.remove(5, 5);
  bundle.remove(1, 9);
  EXPECT_EQ(bundle.all().size(), 4);
  EXPECT_EQ(bundle.relationsByUserId(1).size(), 2);

  // This was the only relation of user 3 and of room 9, so both lookups have to become empty.
  bundle.remove(3, 9);
  EXPECT_TRUE(bundle.relationsByUserId(3).isEmpty());
  EXPECT_TRUE(bundle.relationsByRoomId(9).isEmpty());
  EXPECT_TRUE(bundle.all().relationByUserIdAndRoomId(3, 9).isNull());
  EXPECT_EQ(bundle.toString(), QStringLiteral("UserToRoomRelationBundle[m_all.size()=3]"));
}

TEST(UserToRoomRelationBundleTest, RelationsByRoomIds) {
  const UserToRoomRelationBundle bundle(UserToRoomRelationSet(
      QList<UserToRoomRelation>{relation(1, 7), relation(1, 8), relation(2, 7), relation(3, 9)}));
  // Room 8 is asked for twice and room 4 has no relations; the result still holds each match once,
  // in pair order and not in the order of the request.
  EXPECT_EQ(pairsOf(bundle.relationsByRoomIds({8, 7, 8, 4})),
            (QList<Pair>{{1, 7}, {1, 8}, {2, 7}}));
  EXPECT_TRUE(bundle.relationsByRoomIds({}).isEmpty());
  EXPECT_EQ(UserToRoomRelationBundle().toString(),
            QStringLiteral("UserToRoomRelationBundle[m_all.size()=0]"));
}

}  // namespace
