/*
 * Checks how a sorted map from entity id to modification time is cut into pages with a digest
 * each, filtered by an id range, printed and edited. Expected digests are fixed constants
 * calculated outside the program, so a change in entry order, number width or byte order shows up
 * as a different digest. Page bounds are compared along with the digests.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <limits>

#include "EntityIdToLastModifiedMap.h"

namespace {

// SHA-1 digests computed once with Python's hashlib over struct.pack('<qq', id, time) entries.
const char kDigest1To2[] = "65de6f4c9cf0681d71c5aeb94f6806be3e449c65";
const char kDigest3[] = "17fc3fe0b72270c3c70316ba8202116fdc8cc82e";
const char kDigest1[] = "eab68e18b90f8129622152ffcd7cfe35db533da9";
const char kDigest2[] = "ff3b6e0ecb85b05fd4970603ae545b00d62aeb68";
const char kDigest1To3[] = "0f09268bca4eab3d4afd22f2ddd7e5ed2500496c";
const char kDigestMinus7[] = "fd53ab5564fd2516657200be28e20f2fbe1ebd3a";  // {-7: -1}
// Ids 1 to 600, each with the time id * 7.
const char kDigest600[] = "be8c156b34c82ac01df07cfe5bca3c82daa9a405";
const char kDigest600First300[] = "bf4a16b2dc25ec529083bdeebefc8a8d8288f740";
const char kDigest600Last300[] = "f9eb64bed0c2813644b123ed309262a1c567e2fd";

EntityPage page(qint64 first, qint64 last, const char *digestHex) {
  return EntityPage(first, last, QByteArray::fromHex(digestHex));
}

EntityIdToLastModifiedMap smallMap() {
  return EntityIdToLastModifiedMap(QMap<qint64, qint64>{{1, 100}, {2, 200}, {3, 300}});
}

// Ids are inserted from high to low, so the digests match only if the map orders its entries by id
// itself.
EntityIdToLastModifiedMap map600() {
  EntityIdToLastModifiedMap map;
  for (qint64 id = 600; id >= 1; --id) {
    map.insert(id, id * 7);
  }
  return map;
}

// Pages are filled in ascending id order and the last may be shorter: three entries with size 2
// give pages 1-2 and 3-3. Sizes 0 and -5 act like 1, and the largest qint64 must give one page, so
// arithmetic on the size must not overflow. An empty map has no pages.
TEST(EntityIdToLastModifiedMapTest, PageDigests) {
  struct Case {
    const char *name;
    EntityIdToLastModifiedMap map;
    qint64 pageSize;
    QList<EntityPage> pages;
  };
  const Case cases[] = {
      {"size 2", smallMap(), 2, {page(1, 2, kDigest1To2), page(3, 3, kDigest3)}},
      {"size 0", smallMap(), 0, {page(1, 1, kDigest1), page(2, 2, kDigest2), page(3, 3, kDigest3)}},
      {"size -5",
       smallMap(),
       -5,
       {page(1, 1, kDigest1), page(2, 2, kDigest2), page(3, 3, kDigest3)}},
      {"size 3", smallMap(), 3, {page(1, 3, kDigest1To3)}},
      {"size 10", smallMap(), 10, {page(1, 3, kDigest1To3)}},
      {"largest size", smallMap(), std::numeric_limits<qint64>::max(), {page(1, 3, kDigest1To3)}},
      {"negative numbers",
       EntityIdToLastModifiedMap(QMap<qint64, qint64>{{-7, -1}}),
       1,
       {page(-7, -7, kDigestMinus7)}},
      {"empty", EntityIdToLastModifiedMap(), 2, {}},
      {"pages longer than one hashing chunk",
       map600(),
       300,
       {page(1, 300, kDigest600First300), page(301, 600, kDigest600Last300)}},
      {"one page of 600", map600(), 1000, {page(1, 600, kDigest600)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const EntityPageList pages = c.map.toEntityPageList(c.pageSize);
    // The loop below indexes both lists, so a different length has to end the test here.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pages.at(i).firstEntityId(), c.pages.at(i).firstEntityId());
      EXPECT_EQ(pages.at(i).lastEntityId(), c.pages.at(i).lastEntityId());
      EXPECT_EQ(pages.at(i).digest().toHex(), c.pages.at(i).digest().toHex());
    }
  }
}

// Both bounds are inclusive and need not exist as ids: -10 to 1 finds just id 1. A range whose
// first id is above its last matches nothing.
TEST(EntityIdToLastModifiedMapTest, EntriesInRange) {
  const EntityIdToLastModifiedMap map = smallMap();
  struct Case {
    EntityIdRange range;
    QMap<qint64, qint64> expected;
  };
  const Case cases[] = {
      {EntityIdRange(2, 3), {{2, 200}, {3, 300}}},
      {EntityIdRange(3, 2), {}},
      {EntityIdRange(-10, 1), {{1, 100}}},
      {EntityIdRange(2, 2), {{2, 200}}},
      {EntityIdRange(4, 100), {}},
      {EntityIdRange(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.range.toString().toStdString());
    EXPECT_EQ(map.entriesInRange(c.range).map(), c.expected);
  }
  // A default range covers id 0 alone. The table's map has no such id, so this map is needed to
  // tell it from an empty range.
  const EntityIdToLastModifiedMap withZero(QMap<qint64, qint64>{{0, 5}, {1, 6}});
  EXPECT_EQ(withZero.entriesInRange(EntityIdRange()).map(), (QMap<qint64, qint64>{{0, 5}}));
}

TEST(EntityIdToLastModifiedMapTest, TextForms) {
  EXPECT_EQ(EntityIdToLastModifiedMap(QMap<qint64, qint64>{{2, 200}, {1, 100}}).toString(),
            QStringLiteral("EntityIdToLastModifiedMap[1:100, 2:200]"));
  EXPECT_EQ(EntityIdToLastModifiedMap().toString(), QStringLiteral("EntityIdToLastModifiedMap[]"));

  // The numbers keep the order of the list and are not sorted.
  EXPECT_EQ(int64ListToCommaSeparatedString({3, 10, 7}, 10), QStringLiteral("3,10,7"));
  EXPECT_EQ(int64ListToCommaSeparatedString({-4, 255}, 10), QStringLiteral("-4,255"));
  EXPECT_EQ(int64ListToCommaSeparatedString({}, 10), QString());
}

TEST(EntityIdToLastModifiedMapTest, InsertReplacesTheTimeOfAnId) {
  EntityIdToLastModifiedMap map;
  map.insert(5, 1);
  map.insert(2, 1);
  // The second insertion of 5 overwrites time 1 with 9, leaving one entry per id.
  map.insert(5, 9);
  EXPECT_EQ(map.map(), (QMap<qint64, qint64>{{2, 1}, {5, 9}}));
}

}  // namespace
