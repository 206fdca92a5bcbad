/*
 * Tests the byte form of maps from id to bytes, and of maps of such maps. The first test goes from
 * map to bytes and back, the second pins the bytes themselves and builds input with ArgList that a
 * map could not produce, and the third feeds in broken input. A failed read must return false, log
 * once and leave the target map as it was.
 */
#include <gtest/gtest.h>

#include "ArgList.h"
#include "LogCapture.h"
#include "impl/StorageCacheUtil.h"

using storage_cache_impl::StorageCacheUtil;

namespace {

using IdToBytesMap = StorageCacheUtil::IdToBytesMap;
using NestedIdToBytesMap = StorageCacheUtil::NestedIdToBytesMap;

}  // namespace

TEST(StorageCacheUtilTest, MapsRoundTripAndEmptyIsEmpty) {
  const IdToBytesMap map{{1, QByteArray("one")}, {-7, QByteArray()}, {1LL << 40, "big"}};
  IdToBytesMap readMap;
  ASSERT_TRUE(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(map), &readMap));
  EXPECT_EQ(readMap, map);

  // The empty map under 6 is stored as empty bytes, yet its key must survive the round trip.
  const NestedIdToBytesMap nested{{5, map}, {6, IdToBytesMap()}};
  NestedIdToBytesMap readNested;
  ASSERT_TRUE(
      StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(nested), &readNested));
  EXPECT_EQ(readNested, nested);

  EXPECT_TRUE(StorageCacheUtil::toByteArray(IdToBytesMap()).isEmpty());
  EXPECT_TRUE(StorageCacheUtil::toByteArray(NestedIdToBytesMap()).isEmpty());
  // The map is filled first, so the read must empty it and not just succeed.
  readMap = map;
  EXPECT_TRUE(StorageCacheUtil::fromByteArray(QByteArray(), &readMap));
  EXPECT_TRUE(readMap.isEmpty());
}

TEST(StorageCacheUtilTest, TheFormIsKeyThenBytesAndALaterKeyWins) {
  // A round trip alone would not notice a change made to both directions; fixed bytes do.
  const QByteArray bytes = QByteArray::fromHex(
      "080200000000000000"
      "18010000007a");
  EXPECT_EQ(StorageCacheUtil::toByteArray(IdToBytesMap{{2, "z"}}), bytes);

  ArgList args;
  args.addInt64(3);
  args.addByteArray("first");
  args.addInt64(3);
  args.addByteArray("second");
  IdToBytesMap map;
  ASSERT_TRUE(StorageCacheUtil::fromByteArray(args.toByteArray(), &map));
  EXPECT_EQ(map, (IdToBytesMap{{3, "second"}}));
}

TEST(StorageCacheUtilTest, BadBytesFailWithTheReadersTextAndLeaveTheMapAlone) {
  // Arguments are numbered from 0: key 1, its value and key 2 take 0 to 2, so the value that is
  // sought would be number 3.
  ArgList keyWithoutValue;
  keyWithoutValue.addInt64(1);
  keyWithoutValue.addByteArray("v");
  keyWithoutValue.addInt64(2);
  ArgList valueFirst;
  valueFirst.addByteArray("v");
  const struct {
    const char *name;
    QByteArray bytes;
    const char *logged;
  } cases[] = {
      {"no ArgList", QByteArray("\x63", 1), "Cannot create ArgList from QByteArray"},
      {"key without value", keyWithoutValue.toByteArray(), "Cannot read QByteArray by index 3"},
      {"value first", valueFirst.toByteArray(), "Cannot read qint64 by index 0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture capture;
    IdToBytesMap map{{9, "kept"}};
    EXPECT_FALSE(StorageCacheUtil::fromByteArray(c.bytes, &map));
    EXPECT_EQ(map, (IdToBytesMap{{9, "kept"}}));
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QLatin1String(c.logged)});
  }

  // An inner map that does not parse fails the nested one.
  ArgList nested;
  // The first inner map parses and the second does not, so entry 1 must not show in the target
  // either.
  nested.addInt64(1);
  nested.addByteArray(StorageCacheUtil::toByteArray(IdToBytesMap{{2, "ok"}}));
  nested.addInt64(4);
  nested.addByteArray(QByteArray("\x63", 1));
  test_support::LogCapture capture;
  NestedIdToBytesMap nestedMap{{9, IdToBytesMap()}};
  EXPECT_FALSE(StorageCacheUtil::fromByteArray(nested.toByteArray(), &nestedMap));
  EXPECT_EQ(nestedMap, (NestedIdToBytesMap{{9, IdToBytesMap()}}));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Cannot create ArgList from QByteArray")});
}
