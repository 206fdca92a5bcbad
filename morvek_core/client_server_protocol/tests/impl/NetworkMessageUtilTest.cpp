/*
 * Checks the byte forms that NetworkMessageUtil gives to maps, page lists, relations and the
 * users-to-rooms chart. Maps from a number to a status or another number are packed as fixed-width
 * records, while the other types are item lists, so test input comes from int64s or raw hex for
 * the first kind and from bytesOf for the second. The type of the target picks the fromByteArray
 * overload. Tables pair input bytes with the value the target should end up with and the critical
 * lines expected, in order.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <functional>

#include "ArgList.h"
#include "LogCapture.h"
#include "impl/NetworkMessageUtil.h"

namespace {

using client_server_protocol_impl::NetworkMessageUtil;
using test_support::LogCapture;

// Items go into the bytes in the order in which the callback adds them.
QByteArray bytesOf(const std::function<void(ArgList &)> &fill) {
  ArgList args;
  fill(args);
  return args.toByteArray();
}

// Packs the numbers as eight little-endian bytes each, with no count or separator, whatever the
// byte order of the machine. int64s({5}) is the byte 05 followed by seven zero bytes.
QByteArray int64s(std::initializer_list<qint64> values) {
  QByteArray bytes;
  for (const qint64 value : values) {
    char word[8];
    qToLittleEndian<qint64>(value, word);
    // The length is passed because the word contains zero bytes and has no terminator.
    bytes.append(word, 8);
  }
  return bytes;
}

// Builds the expected log line by parsing the same bytes, so the item text need not be typed out.
// The bytes must form a valid ArgList; the check inside reports a test input that does not.
QString wrongArgs(const QByteArray &bytes) {
  ArgList args;
  EXPECT_TRUE(ArgList::fromByteArray(bytes, &args));
  return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

TEST(NetworkMessageUtilTest, PresenceMapGoldenBytesAndReading) {
  const QMap<qint64, PresenceStatus> map{{2, PresenceStatus::fromInt(1)},
                                         {-1, PresenceStatus::fromInt(2)}};
  // An entry takes nine bytes, eight for the key and one for the status. QMap goes through its
  // keys in ascending order, so -1, which is eight ff bytes, comes before 2 although it is listed
  // second.
  const QByteArray golden = QByteArray::fromHex("ffffffffffffffff02" "020000000000000001");
  EXPECT_EQ(NetworkMessageUtil::toByteArray(map), golden);
  QMap<qint64, PresenceStatus> read;
  ASSERT_TRUE(NetworkMessageUtil::fromByteArray(golden, &read));
  EXPECT_EQ(read, map);

  // A tenth byte is ignored; a key given again takes the later status.
  LogCapture capture;
  // The input is 9 + 9 + 1 = 19 bytes. Both entries have key 5, so the map ends up with one entry
  // holding status 2.
  ASSERT_TRUE(NetworkMessageUtil::fromByteArray(
      QByteArray::fromHex("050000000000000001" "050000000000000002" "07"), &read));
  EXPECT_EQ(read, (QMap<qint64, PresenceStatus>{{5, PresenceStatus::fromInt(2)}}));
  EXPECT_TRUE(capture.isEmpty());
  // The map still holds key 5 here, so the check below shows that empty bytes clear it.
  ASSERT_TRUE(NetworkMessageUtil::fromByteArray(QByteArray(), &read));
  EXPECT_TRUE(read.isEmpty());
}

TEST(NetworkMessageUtilTest, Int64PairsGoldenBytesAndOddLengths) {
  const QMap<qint64, qint64> map{{1, 100}, {-2, 200}};
  EXPECT_EQ(NetworkMessageUtil::toByteArray(map), int64s({-2, 200, 1, 100}));
  EXPECT_TRUE(NetworkMessageUtil::toByteArray(QMap<qint64, qint64>()).isEmpty());

  struct Row {
    const char *name;
    QByteArray bytes;
    bool ok;
    QMap<qint64, qint64> expected;
    QStringList lines;
  };
  const QMap<qint64, qint64> kept{{9, 9}};
  // The length has to be a multiple of eight, so 12 bytes fail and leave the old map. With an odd
  // number of words the first is skipped: 77, 3, 30 gives 3 -> 30, and a lone 5 gives an empty
  // map. For a repeated key the earlier pair wins, so 4, 1, 4, 2 gives 4 -> 1, the opposite of the
  // presence map.
  const QList<Row> rows = {
      {"pairs", int64s({-2, 200, 1, 100}), true, map, {}},
      {"24 bytes: the leading word is unread", int64s({77, 3, 30}), true, {{3, 30}}, {}},
      {"12 bytes", QByteArray(12, '\0'), false, kept, {"Invalid byteArray.length(): 12"}},
      {"8 bytes", int64s({5}), true, {}, {}},
      {"empty", QByteArray(), true, {}, {}},
      {"a key twice keeps the first value", int64s({4, 1, 4, 2}), true, {{4, 1}}, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture capture;
    // Starting from {9: 9} shows that a successful read replaces the contents instead of adding to
    // them.
    QMap<qint64, qint64> read = kept;
    EXPECT_EQ(NetworkMessageUtil::fromByteArray(row.bytes, &read), row.ok);
    EXPECT_EQ(read, row.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.lines);
  }
}

TEST(NetworkMessageUtilTest, IdToBytesMap) {
  const QMap<qint64, QByteArray> map{{3, "c"}, {1, "a"}};
  const QByteArray golden = bytesOf([](ArgList &a) {
    a.addInt64(1);
    a.addByteArray("a");
    a.addInt64(3);
    a.addByteArray("c");
  });
  EXPECT_EQ(NetworkMessageUtil::toByteArray(map), golden);

  // Keys and values alternate, so with three items key 2 has no value.
  const QByteArray threeItems = bytesOf([](ArgList &a) {
    a.addInt64(1);
    a.addByteArray("a");
    a.addInt64(2);
  });
  const QByteArray mistyped = bytesOf([](ArgList &a) {
    a.addInt64(1);
    a.addString(QStringLiteral("a"));
  });
  const QByteArray duplicate = bytesOf([](ArgList &a) {
    a.addInt64(1);
    a.addByteArray("a");
    a.addInt64(1);
    a.addByteArray("b");
  });
  struct Row {
    const char *name;
    QByteArray bytes;
    bool ok;
    QMap<qint64, QByteArray> expected;
    QStringList lines;
  };
  const QMap<qint64, QByteArray> kept{{9, "k"}};
  // Items that parse but do not fit are quoted in the log line, whereas bytes that do not parse at
  // all give a fixed text. Here a repeated key keeps the later value, so 1 ends as "b", unlike in
  // the map of Int64 pairs.
  const QList<Row> rows = {
      {"golden", golden, true, map, {}},
      {"empty", QByteArray(), true, {}, {}},
      {"odd item count", threeItems, false, kept, {wrongArgs(threeItems)}},
      {"value not a ByteArray", mistyped, false, kept, {wrongArgs(mistyped)}},
      {"a key twice keeps the later value", duplicate, true, {{1, "b"}}, {}},
      {"bytes that do not parse", QByteArray("\xff", 1), false, kept, {"Cannot create args"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture capture;
    QMap<qint64, QByteArray> read = kept;
    EXPECT_EQ(NetworkMessageUtil::fromByteArray(row.bytes, &read), row.ok);
    EXPECT_EQ(read, row.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.lines);
  }
}

TEST(NetworkMessageUtilTest, PageListLogsThePageLineThenTheListLine) {
  const EntityPageList pages({EntityPage(1, 5, "d1"), EntityPage(6, 9, "d2")});
  const QByteArray bytes = NetworkMessageUtil::toByteArray(pages);
  EntityPageList read;
  ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
  EXPECT_EQ(read, pages);
  EXPECT_EQ(NetworkMessageUtil::toByteArray(read), bytes);

  // The second item is a String where an Int64 belongs, so these bytes parse as an item list but
  // not as a page.
  const QByteArray badPage = bytesOf([](ArgList &a) {
    a.addInt64(6);
    a.addString(QStringLiteral("9"));
    a.addByteArray("d2");
  });
  // The outer list is well formed and its first page is good, so the failure arises inside the
  // second element.
  const QByteArray list = bytesOf([&](ArgList &a) {
    a.addByteArray(NetworkMessageUtil::toByteArray(EntityPage(1, 5, "d1")));
    a.addByteArray(badPage);
  });
  LogCapture capture;
  EXPECT_FALSE(NetworkMessageUtil::fromByteArray(list, &read));
  EXPECT_EQ(read, pages);
  // Both levels log, the inner one first: the page reader quotes the items of the page, then the
  // list reader quotes the whole list.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList({wrongArgs(badPage), wrongArgs(list)}));

  // Empty bytes are no page.
  capture.clear();
  EntityPage page;
  // Empty bytes are a valid empty map but not a valid page. They parse as a list without items,
  // which the page reader refuses, and so the logged list is empty.
  EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &page));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Wrong args: \"ArgList[]\""});
}

TEST(NetworkMessageUtilTest, RelationsAndChartHaveNoNullForm) {
  // Being null is not part of the bytes. A null relation is written as ordinary items and comes
  // back as one that is not null with the same user id, so code that needs the difference has to
  // check before writing.
  const UserToRoomRelation nullRelation;
  UserToRoomRelation relation;
  ASSERT_TRUE(
      NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(nullRelation), &relation));
  EXPECT_FALSE(relation.isNull());
  EXPECT_EQ(relation.userId(), nullRelation.userId());

  const UsersToRoomsChart chart(
      4, {{1, 10}}, {{2, 20}},
      UserToRoomRelationSet({UserToRoomRelation(1, 2, UserToRoomRelationProperties())}));
  const QByteArray bytes = NetworkMessageUtil::toByteArray(chart);
  UsersToRoomsChart read;
  ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
  EXPECT_EQ(read, chart);
  EXPECT_EQ(NetworkMessageUtil::toByteArray(read), bytes);
  ASSERT_TRUE(
      NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(UsersToRoomsChart()), &read));
  EXPECT_FALSE(read.isNull());

  // The item count and types are right. The fault lies in the contents of the first map, since 20
  // is not a multiple of eight, so it is the inner map reader that fails.
  const QByteArray badPairs = bytesOf([](ArgList &a) {
    a.addInt64(4);
    a.addByteArray(QByteArray(20, '\0'));
    a.addByteArray(QByteArray());
    a.addByteArray(QByteArray());
  });
  LogCapture capture;
  // The read before this one replaced the object with an empty chart, so it is filled again to
  // show that the failing read keeps it.
  read = chart;
  EXPECT_FALSE(NetworkMessageUtil::fromByteArray(badPairs, &read));
  EXPECT_EQ(read, chart);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList({"Invalid byteArray.length(): 20", wrongArgs(badPairs)}));
}

}  // namespace
