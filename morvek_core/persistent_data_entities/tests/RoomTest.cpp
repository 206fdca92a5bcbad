/*
 * Covers rooms, their properties and the set that holds them. Room properties are stored as an
 * ArgMap with four keys, the first of which nests the byte form of a room permission set, so the
 * tests check both the raw layout and how much survives when part of it is damaged. The set keeps
 * one room per id in ascending order, and its tests rely on that order for iteration, lookup,
 * selection and text.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "ArgList.h"
#include "ArgMap.h"
#include "LogCapture.h"
#include "Room.h"
#include "RoomProperties.h"
#include "RoomSet.h"

namespace {

using test_support::LogCapture;

// Type and times are fixed, so rooms from this helper differ by id and name alone.
Room room(qint64 id, const QString &name = QStringLiteral("room")) {
  return Room(id, RoomType::Public, name, RoomProperties(), 100, 200);
}

// Walks the set with its iterators, which gives the tests a check on order that does not depend on
// roomIds().
QList<qint64> idsOf(const RoomSet &set) {
  QList<qint64> ids;
  for (const Room &r : set) {
    ids.append(r.roomId());
  }
  return ids;
}

TEST(RoomPropertiesTest, DefaultsAndEmptyBlob) {
  const RoomProperties defaults;
  EXPECT_TRUE(defaults.specificRoomPermissions() == RoomPermissions());
  EXPECT_FALSE(defaults.autoAddNewUsersToThisRoom());
  EXPECT_FALSE(defaults.canUserSelfAddToThisRoom());
  // The one flag that defaults to true, so reading code must not treat an absent value as false.
  EXPECT_TRUE(defaults.canUserSelfRemoveFromThisRoom());

  LogCapture capture;
  EXPECT_TRUE(RoomProperties::fromByteArray(QByteArray()) == defaults);
  // Bytes that are no ArgMap give the defaults without any log line, just as an empty blob does.
  EXPECT_TRUE(RoomProperties::fromByteArray("no arg map") == defaults);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(RoomPropertiesTest, BlobHoldsFourKeysInOrder) {
  RoomPermissions permissions;
  permissions.m_canShareScreen = PermissionState::Granted;
  permissions.m_canSendNudge = PermissionState::Denied;
  RoomProperties properties;
  properties.setSpecificRoomPermissions(permissions);
  properties.setCanUserSelfAddToThisRoom(true);
  const QByteArray blob = properties.toByteArray();

  ArgList args;
  ASSERT_TRUE(ArgList::fromByteArray(blob, &args));
  // The blob is read as a flat list: four entries of one key and one value make eight items, with
  // the keys at the even positions. Key 3, for instance, is at index 4.
  ASSERT_EQ(args.count(), 8);
  for (qint16 key = 1; key <= 4; ++key) {
    qint16 stored = 0;
    EXPECT_TRUE(args.getInt16(2 * (key - 1), &stored));
    EXPECT_EQ(stored, key);
  }
  ArgMap map;
  ASSERT_TRUE(ArgMap::fromByteArray(blob, &map));
  EXPECT_EQ(map.valueByteArray(1, QByteArray()), permissions.toByteArray());
  // Starts as true, so the stored false has to be really read for the check below to pass.
  bool flag = true;
  EXPECT_TRUE(map.tryGetBool(2, &flag));
  EXPECT_FALSE(flag);
  // The fallback is the opposite of the expected value, so an entry that was not written would
  // fail here. Key 4 was never set by the test, which shows that defaults are stored too.
  EXPECT_TRUE(map.valueBool(3, false));
  EXPECT_TRUE(map.valueBool(4, false));
}

TEST(RoomPropertiesTest, EveryCombinationRoundTrips) {
  RoomPermissions permissions;
  permissions.m_canSendTextMessagesInMainThread = PermissionState::Denied;
  permissions.m_uiCanSeeUserPresenceStatuses = PermissionState::Granted;
  // Bits 1, 2 and 4 drive the three flags and bit 8 picks the permission set. The value 5, for
  // example, turns on auto-add and self-removal, leaves self-adding off and uses the all-granted
  // permissions.
  for (int bits = 0; bits < 16; ++bits) {
    SCOPED_TRACE(bits);
    RoomProperties properties;
    properties.setSpecificRoomPermissions((bits & 8) ? permissions : RoomPermissions::allGranted());
    properties.setAutoAddNewUsersToThisRoom(bits & 1);
    properties.setCanUserSelfAddToThisRoom(bits & 2);
    properties.setCanUserSelfRemoveFromThisRoom(bits & 4);
    const QByteArray blob = properties.toByteArray();
    const RoomProperties read = RoomProperties::fromByteArray(blob);
    EXPECT_TRUE(read == properties);
    // Writing the value again must give identical bytes, not merely an equal object.
    EXPECT_EQ(read.toByteArray(), blob);
  }
}

TEST(RoomPropertiesTest, PartialAndDamagedBlobs) {
  // Keys 1 to 3 are absent and keep their defaults, while key 4 is stored as false, against its
  // default of true.
  ArgMap onlyKey4;
  onlyKey4.insertBool(4, false);
  RoomProperties read = RoomProperties::fromByteArray(onlyKey4.toByteArray());
  EXPECT_TRUE(read.specificRoomPermissions() == RoomPermissions());
  EXPECT_FALSE(read.autoAddNewUsersToThisRoom());
  EXPECT_FALSE(read.canUserSelfAddToThisRoom());
  EXPECT_FALSE(read.canUserSelfRemoveFromThisRoom());

  // Damage stays local to its entry. The unreadable permission bytes fall back to the defaults and
  // are logged, key 2 is still read as true, and the Int8 under key 4 is not taken for a Bool.
  ArgMap badPermissions;
  badPermissions.insertByteArray(1, QByteArray("\xff", 1));
  badPermissions.insertBool(2, true);
  badPermissions.insertInt8(4, 0);  // another item type: the default
  LogCapture capture;
  read = RoomProperties::fromByteArray(badPermissions.toByteArray());
  EXPECT_TRUE(read.specificRoomPermissions() == RoomPermissions());
  EXPECT_TRUE(read.autoAddNewUsersToThisRoom());
  EXPECT_TRUE(read.canUserSelfRemoveFromThisRoom());
  EXPECT_TRUE(capture.contains(QtCriticalMsg, QStringLiteral("ArgMap::fromByteArray failed")));
}

TEST(RoomPropertiesTest, TextForm) {
  const RoomProperties properties;
  EXPECT_EQ(properties.toString(), QStringLiteral("RoomProperties[m_specificRoomPermissions=") +
                                       RoomPermissions().toString() +
                                       QStringLiteral(", m_autoAddNewUsersToThisRoom=false, "
                                                      "m_canUserSelfAddToThisRoom=false, "
                                                      "m_canUserSelfRemoveFromThisRoom=true]"));
}

TEST(RoomTest, NullStateAndText) {
  const Room null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.roomId(), 0);
  EXPECT_EQ(null.roomType(), RoomType::Private);
  EXPECT_TRUE(null.roomName().isEmpty());
  EXPECT_TRUE(null.properties() == RoomProperties());
  EXPECT_EQ(null.toString(), QStringLiteral("Room[Null]"));

  // Has the same id, type and name as a null room, so the null state itself must be part of the
  // comparison.
  const Room zero(0, RoomType::Private, QString(), RoomProperties(), 0, 0);
  EXPECT_FALSE(zero.isNull());
  EXPECT_FALSE(zero == null);

  const Room r(5, RoomType::Public, QStringLiteral("Team"), RoomProperties(), 100, 200);
  EXPECT_EQ(r.toString(), QStringLiteral("Room[m_roomId=5, m_roomType.name()=Public, "
                                         "m_roomName=Team, m_properties=") +
                              RoomProperties().toString() +
                              QStringLiteral(", m_createdUtcMillis=100, "
                                             "m_lastModifiedUtcMillis=200]"));
}

TEST(RoomSetTest, KeepsAscendingIdsOnePerId) {
  struct Case {
    const char *name;
    QList<qint64> ids;
    QList<qint64> expectedIds;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"mixed with a repeat", {5, 2, 9, 2}, {2, 5, 9}},
      {"all equal", {4, 4, 4}, {4}},
      {"descending", {3, 2, 1}, {1, 2, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RoomSet inserted;
    QList<Room> list;
    // The index serves as the name, so rooms with a repeated id are not identical and the set has
    // to choose between them.
    for (qsizetype i = 0; i < c.ids.size(); ++i) {
      inserted.insert(room(c.ids.at(i), QString::number(i)));
      list.append(room(c.ids.at(i), QString::number(i)));
    }
    EXPECT_EQ(idsOf(inserted), c.expectedIds);
    EXPECT_EQ(inserted.roomIds(), c.expectedIds);
    // Building from a list must give the same ids as inserting one by one, with repeats collapsed.
    EXPECT_EQ(idsOf(RoomSet(list)), c.expectedIds);
  }

  RoomSet set;
  for (const qint64 id : {5, 2, 9, 2}) {
    // The name records the size before the insertion. Id 2 comes first at size 1 and again at size
    // 3, so the name found afterwards tells that the later room replaced the earlier one.
    set.insert(room(id, QStringLiteral("insert %1 at %2").arg(id).arg(set.size())));
  }
  EXPECT_EQ(set.roomByRoomId(2).roomName(), QStringLiteral("insert 2 at 3"));
}

TEST(RoomSetTest, LookUpsAndRemoval) {
  RoomSet set(QList<Room>{room(9), room(2), room(5)});
  EXPECT_EQ(set.roomByRoomId(5).roomId(), 5);
  // An unknown id gives a null room, so callers have to test isNull() before using the result.
  EXPECT_TRUE(set.roomByRoomId(4).isNull());
  EXPECT_TRUE(RoomSet().roomByRoomId(1).isNull());

  // The result is a set again: the repeated 9 appears once, the unknown 4 is left out, and the
  // order follows the ids, not the request.
  EXPECT_EQ(idsOf(set.roomsByRoomIds({9, 9, 4})), QList<qint64>{9});
  EXPECT_EQ(idsOf(set.roomsByRoomIds({9, 2, 5, 2})), (QList<qint64>{2, 5, 9}));
  EXPECT_TRUE(set.roomsByRoomIds({}).isEmpty());

  // Removing an id that is not in the set changes nothing.
  set.remove(4);
  EXPECT_EQ(idsOf(set), (QList<qint64>{2, 5, 9}));
  set.remove(5);
  EXPECT_EQ(idsOf(set), (QList<qint64>{2, 9}));
}

TEST(RoomSetTest, TextForm) {
  EXPECT_EQ(RoomSet().toString(), QStringLiteral("RoomSet[]"));
  // Given as 2, 1 but printed as 1, 2, since the text follows the set's order.
  const RoomSet set(QList<Room>{room(2), room(1)});
  EXPECT_EQ(set.toString(), QStringLiteral("RoomSet[") + room(1).toString() + QStringLiteral(", ") +
                                room(2).toString() + QStringLiteral("]"));
}

}  // namespace
