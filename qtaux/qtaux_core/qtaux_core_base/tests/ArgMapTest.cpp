/*
 * Pins down the stored form of a map from qint16 keys to typed values, and how that form is read
 * back. Values go in through the insert methods, toByteArray writes an ArgList in which keys and
 * values alternate, and fromByteArray turns such bytes into a map again. A lookup then succeeds if
 * both the key and the exact type match; otherwise the caller's default or output variable stands.
 * Expected bytes are spelled out as hex, so a change of layout, key order or replacement rule
 * shows up here.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "ArgList.h"
#include "ArgMap.h"
#include "HexBytes.h"

namespace {

// A pair is an Int16 key item followed by a byte array item, which in turn holds a list of one
// typed item. Int32 7 under key 1 takes 3 key bytes, 1 type byte, a 4-byte length of 5 and the 5
// bytes 06 07 00 00 00, so 13. The Bool pair takes 3 + 5 + 2 = 10, which makes 23.
TEST(ArgMapTest, WorkedExamplesGiveTheirBytesAndReadBack) {
  ArgMap map;
  map.insertInt32(1, 7);
  map.insertBool(2, true);
  const QByteArray bytes = hex("040100" "180500000006" "07000000" "040200" "18020000000101");
  EXPECT_EQ(bytes.size(), 23);
  EXPECT_EQ(map.toByteArray(), bytes);
  ArgMap parsed;
  ASSERT_TRUE(ArgMap::fromByteArray(bytes, &parsed));
  EXPECT_EQ(parsed.valueInt32(1, 0), 7);
  EXPECT_EQ(parsed.valueBool(2, false), true);
  EXPECT_EQ(parsed.valueInt32(3, -5), -5);

  ArgMap negative;
  // Keys and values are signed: key -1 is stored as ff ff and the value -2 as fe.
  negative.insertInt8(-1, -2);
  EXPECT_EQ(negative.toByteArray(), hex("04ffff" "180200000002fe"));
  ASSERT_TRUE(ArgMap::fromByteArray(negative.toByteArray(), &parsed));
  qint8 value = 0;
  EXPECT_TRUE(parsed.tryGetInt8(-1, &value));
  EXPECT_EQ(value, -2);
  EXPECT_FALSE(parsed.tryGetInt8(1, &value));
}

TEST(ArgMapTest, EveryTypeRoundTrips) {
  ArgMap map;
  // The keys go in from 8 down to 1, so the lookups below cannot succeed by relying on insertion
  // order.
  map.insertBool(8, false);
  map.insertInt8(7, 8);
  map.insertInt32(6, 32);
  map.insertInt64(5, 64);
  map.insertInt64List(4, {1, 2});
  map.insertByteArray(3, "raw");
  map.insertString(2, QStringLiteral("text"));
  map.insertStringList(1, {QStringLiteral("a"), QStringLiteral("b")});
  ArgMap parsed;
  ASSERT_TRUE(ArgMap::fromByteArray(map.toByteArray(), &parsed));
  EXPECT_EQ(parsed.toByteArray(), map.toByteArray());
  EXPECT_EQ(parsed.valueBool(8, true), false);
  EXPECT_EQ(parsed.valueInt8(7, 0), 8);
  EXPECT_EQ(parsed.valueInt32(6, 0), 32);
  EXPECT_EQ(parsed.valueInt64(5, 0), 64);
  EXPECT_EQ(parsed.valueInt64List(4, {}), QList<qint64>({1, 2}));
  EXPECT_EQ(parsed.valueByteArray(3, {}), QByteArray("raw"));
  EXPECT_EQ(parsed.valueString(2, {}), QStringLiteral("text"));
  EXPECT_EQ(parsed.valueStringList(1, {}), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  // Nothing converts between types: each lookup is exact.
  EXPECT_EQ(parsed.valueInt64(6, -1), -1);
  EXPECT_EQ(parsed.valueInt8(8, -1), -1);
  EXPECT_EQ(parsed.valueString(3, QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(parsed.valueByteArray(2, "d"), QByteArray("d"));
  EXPECT_EQ(parsed.valueInt64List(1, {9}), QList<qint64>{9});
  EXPECT_EQ(parsed.valueStringList(4, {}), QStringList());
  EXPECT_EQ(parsed.valueBool(7, true), true);
  EXPECT_EQ(parsed.valueInt32(5, -1), -1);
}

TEST(ArgMapTest, KeysAscendAndInsertReplaces) {
  ArgMap map;
  map.insertInt32(5, 1);
  map.insertInt32(-3, 2);
  map.insertInt32(1, 3);
  ArgList written;
  ASSERT_TRUE(ArgList::fromByteArray(map.toByteArray(), &written));
  QList<qint16> keys;
  // Keys sit at the even indexes with their values behind them, hence the step of two: three
  // entries give six items.
  for (qsizetype i = 0; i < written.count(); i += 2) {
    qint16 key = 0;
    ASSERT_TRUE(written.getInt16(i, &key));
    keys.append(key);
  }
  EXPECT_EQ(keys, QList<qint16>({-3, 1, 5}));

  // Key 5 held an Int32. The insert replaces value and type together, so the Int32 lookup now
  // fails and leaves number at 0.
  map.insertString(5, QStringLiteral("now text"));
  qint32 number = 0;
  QString text;
  EXPECT_FALSE(map.tryGetInt32(5, &number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(map.tryGetString(5, &text));
  EXPECT_EQ(text, QStringLiteral("now text"));
}

TEST(ArgMapTest, LaterOfTwoEqualKeysWins) {
  ArgMap parsed;
  ASSERT_TRUE(ArgMap::fromByteArray(
      hex("040100" "180500000006" "07000000" "040100" "180500000006" "09000000"), &parsed));
  EXPECT_EQ(parsed.valueInt32(1, 0), 9);
  EXPECT_EQ(parsed.toByteArray(), hex("040100" "180500000006" "09000000"));
}

TEST(ArgMapTest, UnorderedStoredKeysSortAndEditsLeaveTheInputAlone) {
  // Keys 2, 1, 2 as stored: read in ascending order, the later 2 winning.
  const char *storedHex = "040200" "18020000000201" "040100" "18020000000202" "040200"
                          "18020000000203";
  const QByteArray stored = hex(storedHex);
  ArgMap parsed;
  ASSERT_TRUE(ArgMap::fromByteArray(stored, &parsed));
  EXPECT_EQ(parsed.toByteArray(), hex("040100" "18020000000202" "040200" "18020000000203"));

  // A longer value for key 1 moves what follows it; the others still read as before.
  parsed.insertString(1, QStringLiteral("longer text"));
  parsed.insertInt8(3, 4);
  // Built from nothing in descending key order. Equal bytes show that the output depends on the
  // entries, not on the order of the edits or on an earlier parse.
  ArgMap expected;
  expected.insertInt8(3, 4);
  expected.insertInt8(2, 3);
  expected.insertString(1, QStringLiteral("longer text"));
  EXPECT_EQ(parsed.toByteArray(), expected.toByteArray());
  EXPECT_EQ(parsed.valueInt8(2, 0), 3);
  EXPECT_EQ(stored, hex(storedHex));
}

TEST(ArgMapTest, BadStoredFormsFailWhole) {
  const struct {
    const char *name;
    const char *bytes;
  } rows[] = {
      {"not a list", "0601"},
      {"odd item count", "040100" "18020000000101" "040200"},
      {"key written as Int32", "0601000000" "18020000000101"},
      {"value written as String", "040100" "1a020000000101"},
      {"value holding no item", "040100" "1800000000"},
      {"value holding two items", "040100" "180400000001010101"},
      {"value bytes that are no list", "040100" "18010000007f"},
      {"a bad pair after a good one", "040100" "18020000000101" "040200" "1a020000000101"},
  };
  // Every row starts from this filled map, so a failed parse that cleared its output, or kept the
  // good pair of the last row, would change the bytes compared below.
  ArgMap before;
  before.insertInt32(1, 7);
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    ArgMap out = before;
    EXPECT_FALSE(ArgMap::fromByteArray(hex(row.bytes), &out));
    EXPECT_EQ(out.toByteArray(), before.toByteArray());
  }
}

TEST(ArgMapTest, EmptyAndUnreadTypes) {
  EXPECT_TRUE(ArgMap().toByteArray().isEmpty());
  ArgMap out;
  out.insertBool(1, true);
  // No bytes are a valid empty map, and a successful parse replaces what the map held, so the Bool
  // under key 1 is gone.
  ASSERT_TRUE(ArgMap::fromByteArray(QByteArray(), &out));
  EXPECT_TRUE(out.toByteArray().isEmpty());

  // A Double value parses but no lookup reads it; writing keeps it.
  const QByteArray withDouble = hex("040300" "1809000000" "0b000000000000f03f");
  ASSERT_TRUE(ArgMap::fromByteArray(withDouble, &out));
  qint64 value = 4;
  EXPECT_FALSE(out.tryGetInt64(3, &value));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(out.valueInt32(3, 11), 11);
  EXPECT_EQ(out.toByteArray(), withDouble);
}

}  // namespace
