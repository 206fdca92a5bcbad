/*
 * Pins down the byte encoding, the text forms and the memory sharing of ArgList. Lists are built
 * with the add methods or taken from hand-written hex, parsed by fromByteArray, and then compared
 * through their getters, their bytes or their text. Tests of failing input parse into a list that
 * already holds an item, so that a changed output shows. The last test covers the mapping from
 * numbers to ArgType and its names.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstring>
#include <initializer_list>

#include "ArgList.h"
#include "ArgType.h"
#include "HexBytes.h"
#include "LoggedText.h"

namespace {

// A list that is not empty, to see that a failed parse leaves it as it was.
ArgList sentinelList() {
  ArgList list;
  list.addInt32(99);
  return list;
}

// One item of every written type, so cuts and removals meet every encoding.
ArgList listOfEveryWriter() {
  ArgList nested;
  nested.addInt16(1);
  nested.addString(QStringLiteral("in"));
  // The order matters: GettersReadBackWhatWritersWrote reads these sixteen items by index and
  // checks their count. A new writer belongs at the end, with that test extended to match.
  ArgList list;
  list.addBool(true);
  list.addInt8(-2);
  list.addInt16(-300);
  list.addUInt16(65000);
  list.addInt32(-70000);
  list.addUInt32(4000000000u);
  list.addInt64(-5000000000LL);
  list.addDouble(2.5);
  list.addInt8List({1, -1, 127});
  list.addInt16List({-2, 3});
  list.addInt64List({1, -9000000000LL});
  list.addArgList(nested);
  list.addByteArray(hex("00ff10"));
  // Five characters but six bytes in UTF-8, so a length counted in characters would not survive
  // the round trip.
  list.addString(QStringLiteral("h\u00e9llo"));
  list.addStringList({QStringLiteral("a"), QString(), QStringLiteral("\u00fcber")});
  list.addSize(QSize(640, 480));
  return list;
}

TEST(ArgListTest, WorkedExamplesGiveTheirBytesAndTexts) {
  ArgList first;
  first.addInt32(5);
  first.addString(QStringLiteral("abc"));
  first.addBool(true);
  first.addInt8List({1, 2, 3, 4, 5, 6, 7, 8});
  // One item per group: a tag byte, then the payload in little-endian order. Int32 5 takes 5
  // bytes, the string 1 + 4 + 3 = 8, the Bool 2 and the list of eight 1 + 4 + 8 = 13, which makes
  // 28.
  const QByteArray firstBytes =
      hex("0605000000" "1a03000000616263" "0101" "0c080000000102030405060708");
  EXPECT_EQ(firstBytes.size(), 28);
  EXPECT_EQ(first.toByteArray(), firstBytes);
  EXPECT_EQ(first.toString(),
            QStringLiteral("ArgList[Int32:5, String[abc], Bool:true, "
                           "Int8List(8)[1, 2, 3 .. 6, 7, 8]]"));

  ArgList inner;
  inner.addInt16(1);
  ArgList second;
  second.addArgList(inner);
  second.addSize(QSize(640, 480));
  // The nested Int16 item is 3 bytes (04 01 00), and that byte length, not the item count of 1,
  // follows tag 16. In the Size item 640 is 0x280 and 480 is 0x1e0, each stored as 32 bits with
  // the low byte first.
  EXPECT_EQ(second.toByteArray(), hex("1603000000040100" "1e80020000e0010000"));
  EXPECT_EQ(second.toString(), QStringLiteral("ArgList[ArgList[Int16:1], Size[640, 480]]"));

  for (const ArgList &list : {first, second}) {
    ArgList parsed;
    ASSERT_TRUE(ArgList::fromByteArray(list.toByteArray(), &parsed));
    EXPECT_EQ(parsed.count(), list.count());
    EXPECT_EQ(parsed.toByteArray(), list.toByteArray());
    EXPECT_EQ(parsed.toString(), list.toString());
  }
}

TEST(ArgListTest, GettersReadBackWhatWritersWrote) {
  ArgList parsed;
  ASSERT_TRUE(ArgList::fromByteArray(listOfEveryWriter().toByteArray(), &parsed));
  ASSERT_EQ(parsed.count(), 16);
  bool b = false;
  qint8 i8 = 0;
  qint16 i16 = 0;
  quint16 u16 = 0;
  qint32 i32 = 0;
  quint32 u32 = 0;
  qint64 i64 = 0;
  double d = 0;
  QList<qint8> i8s;
  QList<qint16> i16s;
  QList<qint64> i64s;
  ArgList nested;
  QByteArray bytes;
  QString string;
  // Starts with an entry so that a getter that appended instead of replacing would fail the
  // comparison below.
  QStringList strings{QStringLiteral("stale")};
  QSize size;
  EXPECT_TRUE(parsed.getBool(0, &b) && b);
  EXPECT_TRUE(parsed.getInt8(1, &i8) && i8 == -2);
  EXPECT_TRUE(parsed.getInt16(2, &i16) && i16 == -300);
  EXPECT_TRUE(parsed.getUInt16(3, &u16) && u16 == 65000);
  EXPECT_TRUE(parsed.getInt32(4, &i32) && i32 == -70000);
  EXPECT_TRUE(parsed.getUInt32(5, &u32) && u32 == 4000000000u);
  EXPECT_TRUE(parsed.getInt64(6, &i64) && i64 == -5000000000LL);
  EXPECT_TRUE(parsed.getDouble(7, &d) && d == 2.5);
  EXPECT_TRUE(parsed.getInt8List(8, &i8s) && i8s == QList<qint8>({1, -1, 127}));
  EXPECT_TRUE(parsed.getInt16List(9, &i16s) && i16s == QList<qint16>({-2, 3}));
  EXPECT_TRUE(parsed.getInt64List(10, &i64s) && i64s == QList<qint64>({1, -9000000000LL}));
  ASSERT_TRUE(parsed.getArgList(11, &nested));
  EXPECT_EQ(nested.toString(), QStringLiteral("ArgList[Int16:1, String[in]]"));
  EXPECT_TRUE(parsed.getByteArray(12, &bytes) && bytes == hex("00ff10"));
  EXPECT_TRUE(parsed.getString(13, &string) && string == QStringLiteral("h\u00e9llo"));
  EXPECT_TRUE(parsed.getStringList(14, &strings));
  EXPECT_EQ(strings, QStringList({QStringLiteral("a"), QString(), QStringLiteral("\u00fcber")}));
  EXPECT_TRUE(parsed.getSize(15, &size) && size == QSize(640, 480));

  // UInt16List has a getter but no writer.
  ArgList uint16s;
  // Tag 0f, a count of 2, then 1 and 65535 as two bytes each. The value ffff also shows that
  // elements are read unsigned; a signed read would give -1.
  ASSERT_TRUE(ArgList::fromByteArray(hex("0f020000000100ffff"), &uint16s));
  QList<quint16> u16s;
  EXPECT_TRUE(uint16s.getUInt16List(0, &u16s) && u16s == QList<quint16>({1, 65535}));
}

TEST(ArgListTest, GettersRefuseOtherTagsAndBadIndexes) {
  ArgList list;
  list.addInt16(1);
  list.addUInt32(2);
  list.addInt64(3);
  list.addInt32(4);
  qint32 out = 77;
  // Indexes 0 to 2 hold an Int16, a UInt32 and an Int64 whose small values would all fit a qint32,
  // so the refusal must come from the type and not from the range. Index -1 and the count, 4, lie
  // just outside the list on either side.
  for (qsizetype index : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(-1), list.count()}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(list.getInt32(index, &out));
    EXPECT_EQ(out, 77);
  }
  EXPECT_TRUE(list.getInt32(3, &out));
  EXPECT_EQ(out, 4);

  // Nothing converts between types: a Bool is no Int8, a String no ByteArray.
  ArgList other;
  other.addBool(true);
  other.addString(QStringLiteral("x"));
  qint8 i8 = 5;
  QByteArray bytes("keep");
  ArgList nested = sentinelList();
  EXPECT_FALSE(other.getInt8(0, &i8));
  // String, ByteArray and ArgList items share one layout, a length followed by bytes, so only the
  // tag can tell them apart here.
  EXPECT_FALSE(other.getByteArray(1, &bytes));
  EXPECT_FALSE(other.getArgList(1, &nested));
  EXPECT_EQ(i8, 5);
  EXPECT_EQ(bytes, QByteArray("keep"));
  EXPECT_EQ(nested.toByteArray(), sentinelList().toByteArray());
}

TEST(ArgListTest, EmptyListAndBoolBytes) {
  ArgList parsed = sentinelList();
  // No bytes at all are a valid encoding of a list without items. The parse therefore succeeds and
  // replaces the item that was there, unlike a failed one.
  ASSERT_TRUE(ArgList::fromByteArray(QByteArray(), &parsed));
  EXPECT_EQ(parsed.count(), 0);
  EXPECT_TRUE(ArgList().toByteArray().isEmpty());
  EXPECT_EQ(ArgList().toString(), QStringLiteral("ArgList[]"));

  // A Bool payload of 2 is accepted and reads as true, although the writer puts 1.
  ASSERT_TRUE(ArgList::fromByteArray(hex("0102" "0100"), &parsed));
  bool value = false;
  EXPECT_TRUE(parsed.getBool(0, &value) && value);
  EXPECT_TRUE(parsed.getBool(1, &value) && !value);
  ArgList written;
  written.addBool(true);
  EXPECT_EQ(written.toByteArray(), hex("0101"));
}

TEST(ArgListTest, RejectedTagsFailAtTopLevelAndNested) {
  // Being known to ArgType does not make a tag acceptable here: 25 and 35 have names in
  // FromIntAndNames and still must fail. The last three have the top bit set and turn negative in
  // a signed byte, so a check against the upper end alone would let them through.
  const int rejected[] = {0, 23, 25, 29, 31, 32, 33, 35, 36, 100, 127, 0x80, 0xC8, 0xFF};
  for (int tag : rejected) {
    SCOPED_TRACE(tag);
    // The tag followed by enough bytes for any fixed payload, so only the tag decides.
    const QByteArray item = QByteArray(1, char(tag)) + QByteArray(16, '\0');
    QByteArray nested = hex("16") + QByteArray(4, '\0') + item;
    // Only the low byte of the length is patched, which is enough because the item has 17 bytes.
    // With a correct length around it, the nested list can fail only for the tag inside.
    nested[1] = char(item.size());
    // The variants with 0101 in front begin with a good Bool item, which must not reach the output
    // when a later item is rejected.
    const QByteArray cases[] = {item, hex("0101") + item, nested, hex("0101") + nested};
    for (const QByteArray &bytes : cases) {
      ArgList out = sentinelList();
      EXPECT_FALSE(ArgList::fromByteArray(bytes, &out)) << bytes.toHex().constData();
      EXPECT_EQ(out.toByteArray(), sentinelList().toByteArray());
    }
  }
}

TEST(ArgListTest, CutInsideAnItemFailsAndCutAtABoundaryParses) {
  const ArgList full = listOfEveryWriter();
  const QByteArray bytes = full.toByteArray();
  // Item boundaries, ascending: the sizes of the list cut back one item at a time.
  QList<qsizetype> boundaries;
  // Prepending the shrinking sizes makes the position of each boundary equal to the number of
  // whole items before it: 0 bytes at position 0, 2 after the Bool at position 1, 4 after the Int8
  // at position 2. The loop stops after recording the empty list, hence one boundary more than
  // there are items.
  for (ArgList shorter = full;; shorter.removeLast()) {
    boundaries.prepend(shorter.toByteArray().size());
    if (shorter.count() == 0) {
      break;
    }
  }
  ASSERT_EQ(boundaries.size(), full.count() + 1);
  // The upper end is included, so the uncut bytes are parsed as well.
  for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    ArgList out = sentinelList();
    // Gives -1 for a cut inside an item, which is exactly when the parse has to fail; otherwise it
    // is the expected item count.
    const qsizetype itemsBefore = boundaries.indexOf(cut);
    const bool ok = ArgList::fromByteArray(bytes.left(cut), &out);
    EXPECT_EQ(ok, itemsBefore >= 0);
    if (ok) {
      EXPECT_EQ(out.count(), itemsBefore);
      EXPECT_EQ(out.toByteArray(), bytes.left(cut));
    } else {
      EXPECT_EQ(out.toByteArray(), sentinelList().toByteArray());
    }
  }
}

TEST(ArgListTest, LengthsAndCountsAreChecked) {
  // The huge count is 2147483647 elements of 8 bytes: 17179869176 as a 64-bit product, but -8 if
  // it wrapped in 32 bits, which could pass a check against the end. In the overrunning nested
  // list the declared length is 1, so it holds the Bool's tag only; the payload byte is in the
  // buffer but beyond the list, and nested items must be checked against the end of their own
  // list. A negative count is an error for the other lists, while StringList takes it as no
  // strings.
  const struct {
    const char *name;
    const char *bytes;
    bool ok;
  } rows[] = {
      {"negative ByteArray length", "18ffffffff", false},
      {"negative String length", "1affffffff", false},
      {"negative ArgList length", "16ffffffff", false},
      {"negative Int8List count", "0cffffffff", false},
      {"negative Int64List count", "12feffffff", false},
      {"huge count does not wrap", "13ffffff7f", false},
      {"ByteArray length past the end", "180300000061", false},
      {"length prefix cut short", "18030000", false},
      {"ArgList length past the end", "16050000000101", false},
      {"nested bytes that are no list", "16020000000002", false},
      {"nested item overrunning its list", "1601000000" "0101", false},
      {"negative string length in StringList", "1b01000000ffffffff", false},
      {"StringList string past the end", "1b010000000200000061", false},
      {"StringList string count past the end", "1b020000000100000061", false},
      {"StringList count zero", "1b00000000", true},
      {"StringList count negative", "1bfbffffff", true},
      {"empty nested list", "1600000000", true},
      {"every scalar type", "0101" "0201" "03ff" "040100" "050100" "0601000000" "0701000000"
                            "080100000000000000" "090100000000000000" "0a0000803f"
                            "0b000000000000f03f" "1c0100000002000000" "1e0100000002000000"
                            "2201000000020000000300000004000000", true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    ArgList out = sentinelList();
    EXPECT_EQ(ArgList::fromByteArray(hex(row.bytes), &out), row.ok);
    if (!row.ok) {
      EXPECT_EQ(out.toByteArray(), sentinelList().toByteArray());
    }
  }
  ArgList empty;
  // The first count is -5. It takes up just its 5 header bytes, so the second item is found right
  // behind it and the total is 2.
  ASSERT_TRUE(ArgList::fromByteArray(hex("1bfbffffff" "1b00000000"), &empty));
  EXPECT_EQ(empty.count(), 2);
  QStringList strings{QStringLiteral("stale")};
  EXPECT_TRUE(empty.getStringList(0, &strings));
  EXPECT_TRUE(strings.isEmpty());
}

TEST(ArgListTest, ParsingSharesTheInput) {
  const QByteArray payload(1000, 'x');
  ArgList written;
  written.addByteArray(payload);
  const QByteArray input = written.toByteArray();
  ArgList parsed;
  ASSERT_TRUE(ArgList::fromByteArray(input, &parsed));
  // Equal addresses, not just equal bytes: neither parsing nor toByteArray may copy the encoding.
  EXPECT_EQ(parsed.toByteArray().constData(), input.constData());

  // Raw data stays raw: the parsed list reads the caller's buffer in place.
  const QByteArray raw = QByteArray::fromRawData(input.constData(), input.size());
  ArgList overRaw;
  ASSERT_TRUE(ArgList::fromByteArray(raw, &overRaw));
  EXPECT_EQ(overRaw.toByteArray().constData(), input.constData());
}

// A byte array (or nested list) read out of a parsed list shares the list's bytes only when
// it is their last item and most of their block; otherwise it is a copy. Either way it stays
// valid once list and input are gone, ends in a '\0', and a change to it leaves the list alone.
TEST(ArgListTest, ByteArrayItemIsSharedOnlyWhereThatIsSafe) {
  const QByteArray large(1000, 'x');
  ArgList nestedList;
  nestedList.addByteArray(large);
  struct Case {
    const char *name;
    ArgList list;
    qsizetype index;
    // Whether the input is a QByteArray that only points at a buffer it does not own. Such an item
    // must be copied even as a large last one, because the buffer may go before the item does.
    bool isRaw;
    bool isShared;
  };
  auto listOf = [](std::initializer_list<QByteArray> items) {
    ArgList list;
    for (const QByteArray &item : items) {
      list.addByteArray(item);
    }
    return list;
  };
  const QList<Case> cases = {
      {"large last item", listOf({"head", large}), 1, false, true},
      {"large item before another", listOf({large, "tail"}), 0, false, false},
      {"small last item", listOf({large, "tail"}), 1, false, false},
      {"large last item of raw data", listOf({"head", large}), 1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray expected = [&] {
      QByteArray value;
      c.list.getByteArray(c.index, &value);
      // Built from pointer and size, which makes a deep copy, so the expected value shares no
      // block with the list.
      return QByteArray(value.constData(), value.size());
    }();
    // Declared outside the inner scope so that it outlives the buffer, the input and the parsed
    // list; the checks after that scope would fail on an item that still pointed into freed
    // memory.
    QByteArray out;
    {
      // A buffer of its own, so that its block holds nothing but the encoding.
      const QByteArray owned(c.list.toByteArray().constData(), c.list.toByteArray().size());
      const QByteArray input = c.isRaw ? QByteArray::fromRawData(owned.constData(), owned.size())
                                       : owned;
      ArgList parsed;
      ASSERT_TRUE(ArgList::fromByteArray(input, &parsed));
      ASSERT_TRUE(parsed.getByteArray(c.index, &out));
      const char *begin = owned.constData();
      // An address inside the buffer means shared, one outside it means copied.
      EXPECT_EQ(out.constData() >= begin && out.constData() < begin + owned.size(), c.isShared);
      QByteArray changed = out;
      // Writing through the non-const operator detaches first, so the item read again from the
      // list must still have its old first byte.
      changed[0] = 'y';
      QByteArray again;
      ASSERT_TRUE(parsed.getByteArray(c.index, &again));
      EXPECT_EQ(again, expected);
    }
    EXPECT_EQ(out, expected);
    // In the encoding, an item that is not the last is followed by the next item's tag and not by
    // a terminator, so such an item cannot be handed out in place.
    EXPECT_EQ(out.constData()[out.size()], '\0');
  }

  ArgList outer;
  outer.addInt32(1);
  outer.addArgList(nestedList);
  ArgList parsedOuter;
  // The input is a temporary that ends with this statement, so the parsed list has to keep the
  // bytes alive by itself.
  ASSERT_TRUE(ArgList::fromByteArray(
      QByteArray(outer.toByteArray().constData(), outer.toByteArray().size()), &parsedOuter));
  ArgList inner;
  ASSERT_TRUE(parsedOuter.getArgList(1, &inner));
  QByteArray innerBytes;
  ASSERT_TRUE(inner.getByteArray(0, &innerBytes));
  // Drops the outer list before the bytes read two levels down are checked.
  parsedOuter = ArgList();
  EXPECT_EQ(innerBytes, large);
  EXPECT_EQ(innerBytes.constData()[innerBytes.size()], '\0');
}

TEST(ArgListTest, RemoveKeepsTheOtherItems) {
  ArgList list;
  list.addInt32(1);
  list.addString(QStringLiteral("two"));
  list.addInt64(3);
  ASSERT_TRUE(list.removeAt(0));
  ArgList expected;
  expected.addString(QStringLiteral("two"));
  expected.addInt64(3);
  EXPECT_EQ(list.count(), 2);
  // Comparing with a list built without the first item shows that its bytes are cut out, not
  // merely skipped by the index.
  EXPECT_EQ(list.toByteArray(), expected.toByteArray());
  QString string;
  qint64 number = 0;
  EXPECT_TRUE(list.getString(0, &string) && string == QStringLiteral("two"));
  EXPECT_TRUE(list.getInt64(1, &number) && number == 3);
  // Appending after a removal indexes the new item at the end of the shorter bytes.
  list.addBool(false);
  bool flag = true;
  EXPECT_TRUE(list.getBool(2, &flag) && !flag);

  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_EQ(list.count(), 3);
  // The list is now "two", 3, false; taking out index 1 and then the last item leaves the string
  // alone.
  ASSERT_TRUE(list.removeAt(1));
  ASSERT_TRUE(list.removeLast());
  EXPECT_EQ(list.toString(), QStringLiteral("ArgList[String[two]]"));

  // A list added to itself nests what it held before.
  ArgList self;
  self.addInt8(1);
  self.addArgList(self);
  // The bytes grow from 2 to 2 + 5 + 2 = 9 and then to 9 + 5 + 9 = 23, since each step adds a
  // header and everything held before it. Writing the header into the list before taking its old
  // content would nest the wrong bytes.
  self.addArgList(self);
  EXPECT_EQ(self.toString(), QStringLiteral("ArgList[Int8:1, ArgList[Int8:1], "
                                            "ArgList[Int8:1, ArgList[Int8:1]]]"));
  ArgList reparsed;
  EXPECT_TRUE(ArgList::fromByteArray(self.toByteArray(), &reparsed));

  // A copy is not touched by edits of the original.
  const ArgList copy = list;
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.toByteArray().isEmpty());
  EXPECT_FALSE(list.removeLast());
  EXPECT_EQ(copy.count(), 1);
}

TEST(ArgListTest, TextFormOfEveryType) {
  // Floating-point values print with six significant digits: 123456789 becomes 1.23457e+08. Of the
  // ties, 1234565 goes down to 1.23456e+06 and 1234575 goes up to 1.23458e+06. Number lists show
  // up to seven elements in full; from eight on, the first three and last three stand around "..".
  // ByteArray elements print as signed numbers, and an empty string in a StringList leaves nothing
  // after its comma.
  const struct {
    const char *bytes;
    const char *text;
  } rows[] = {
      {"0100", "Bool:false"},
      {"02ff", "Int8:-1"},
      {"03ff", "UInt8:255"},
      {"0400ff", "Int16:-256"},
      {"05ffff", "UInt16:65535"},
      {"06ffffffff", "Int32:-1"},
      {"07ffffffff", "UInt32:4294967295"},
      {"08ffffffffffffffff", "Int64:-1"},
      {"09ffffffffffffffff", "UInt64:18446744073709551615"},
      {"0a0000c03f", "Float:1.5"},
      {"0b9a9999999999b93f", "Double:0.1"},
      {"0bf168e388b5f8e43e", "Double:1e-05"},
      {"0b00000054346f9d41", "Double:1.23457e+08"},
      // Exact ties round to even, as printf does.
      {"0b0000000085d63241", "Double:1.23456e+06"},
      {"0a28b49649", "Float:1.23456e+06"},
      {"1502000000" "0000000085d63241" "000000008fd63241",
       "DoubleList(2)[1.23456e+06, 1.23458e+06]"},
      {"0c0700000001020304050607", "Int8List(7)[1, 2, 3, 4, 5, 6, 7]"},
      {"0d0200000001ff", "UInt8List(2)[1, 255]"},
      {"0e02000000ffff0100", "Int16List(2)[-1, 1]"},
      {"0f01000000ffff", "UInt16List(1)[65535]"},
      {"1001000000feffffff", "Int32List(1)[-2]"},
      {"1101000000feffffff", "UInt32List(1)[4294967294]"},
      {"1200000000", "Int64List(0)[]"},
      {"1308000000" "0100000000000000" "0200000000000000" "0300000000000000"
       "0400000000000000" "0500000000000000" "0600000000000000" "0700000000000000"
       "ffffffffffffffff",
       "UInt64List(8)[1, 2, 3 .. 6, 7, 18446744073709551615]"},
      {"1402000000" "0000c03f" "000020c1", "FloatList(2)[1.5, -10]"},
      {"1501000000000000000000f03f", "DoubleList(1)[1]"},
      {"180200000001ff", "ByteArray(2)[1, -1]"},
      {"1a03000000c3a962", "String[\u00e9b]"},
      {"1a00000000", "String[]"},
      {"1b02000000" "0100000061" "00000000", "StringList[a, ]"},
      {"1b00000000", "StringList[]"},
      {"1cffffffff02000000", "Point[-1, 2]"},
      {"1e80020000e0010000", "Size[640, 480]"},
      {"2201000000020000000300000004000000", "Rect[1, 2, 3x4]"},
      {"1600000000", "ArgList[]"},
      {"160c000000" "1600000000" "1602000000" "0101", "ArgList[ArgList[], ArgList[Bool:true]]"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(hex(row.bytes), &list));
    // The expected texts are narrow literals, so the accented letter has to be decoded from UTF-8
    // before comparing.
    EXPECT_EQ(list.toString(), QStringLiteral("ArgList[%1]").arg(QString::fromUtf8(row.text)));
  }
}

TEST(ArgListTest, MaskedTextShowsTextsAndBytesByTheirByteLengthOnly) {
  ArgList inner;
  inner.addString(QStringLiteral("pa\u00df"));  // 4 bytes in UTF-8
  inner.addByteArray(QByteArray("\x01\xfe", 2));
  inner.addStringList({QStringLiteral("ab"), QString()});
  ArgList list;
  list.addInt32(5);
  list.addString(QString());
  list.addArgList(inner);
  list.addByteArray(QByteArray(32, '\xff'));
  list.addInt8List({-1});
  // Masking reaches into nested lists and covers each string of a StringList separately. Numbers
  // stay readable, and so does the Int8List, although its element would be hidden in a ByteArray.
  // The null string counts as 0 bytes.
  EXPECT_EQ(list.toMaskedString(),
            QStringLiteral("ArgList[Int32:5, String(0), ArgList[String(4), ByteArray(2), "
                           "StringList[String(2), String(0)]], ByteArray(32), Int8List(1)[-1]]"));
  EXPECT_EQ(list.toString(),
            QStringLiteral("ArgList[Int32:5, String[], ArgList[String[pa\u00df], "
                           "ByteArray(2)[1, -2], StringList[ab, ]], "
                           "ByteArray(32)[-1, -1, -1 .. -1, -1, -1], Int8List(1)[-1]]"));
  EXPECT_EQ(ArgList().toMaskedString(), QStringLiteral("ArgList[]"));
}

TEST(ArgListTest, DeepestNestingThatFitsInAFrameParsesAndPrints) {
  // Empty lists nested inside each other, filling the 8 MiB frame limit: no recursion may
  // follow the depth.
  constexpr qint64 kFrameLimit = 8388608;
  // An empty list is just its 5-byte header, which gives 1677721 levels in 8388605 bytes.
  constexpr qint64 kDepth = kFrameLimit / 5;
  QByteArray bytes(kDepth * 5, Qt::Uninitialized);
  for (qint64 level = 0; level < kDepth; ++level) {
    // Each level's length covers all the headers below it: 8388600 for the outermost item, 5 for
    // the last but one and 0 for the innermost.
    const qint32 length = static_cast<qint32>((kDepth - 1 - level) * 5);
    char *item = bytes.data() + level * 5;
    item[0] = 0x16;
    memcpy(item + 1, &length, 4);
  }
  ArgList list;
  ASSERT_TRUE(ArgList::fromByteArray(bytes, &list));
  EXPECT_EQ(list.count(), 1);
  // The text is cut for the log; what it shows is the start of the whole nesting.
  const QString whole = QString(QStringLiteral("ArgList[")).repeated(kDepth + 1) +
                        QString(kDepth + 1, QLatin1Char(']'));
  // The uncut text has 1677722 openings of 8 characters and as many closing brackets, 15099498
  // characters in all; the extra level is the list that holds the outermost item.
  EXPECT_EQ(list.toString(), whole.left(kMaxLoggedTextLength) +
                                 QStringLiteral(" ... (%1 more characters)")
                                     .arg(whole.size() - kMaxLoggedTextLength));
  ArgList inner;
  ASSERT_TRUE(list.getArgList(0, &inner));
  // Reading the nested list takes off exactly one header.
  EXPECT_EQ(inner.toByteArray(), bytes.mid(5));

  // One bad byte at the bottom fails the whole parse.
  bytes[bytes.size() - 5] = 0x17;
  ArgList out = sentinelList();
  EXPECT_FALSE(ArgList::fromByteArray(bytes, &out));
  EXPECT_EQ(out.count(), 1);
}

TEST(ArgTypeTest, FromIntAndNames) {
  // The range goes past one byte on purpose: 257 cut to 8 bits would be 1 and pass for a valid
  // type. Everything outside 1 to 35 has to come out as 0, the value of Invalid.
  for (int value = -200; value < 300; ++value) {
    const ArgType type = ArgType::fromInt(value);
    EXPECT_EQ(type.value(), value >= 1 && value <= 35 ? value : 0) << value;
  }
  EXPECT_EQ(ArgType(ArgType::Invalid).name(), QStringLiteral("Invalid"));
  EXPECT_EQ(ArgType::fromInt(22).name(), QStringLiteral("ArgList"));
  EXPECT_EQ(ArgType::fromInt(25).name(), QStringLiteral("ByteArrayList"));
  EXPECT_EQ(ArgType::fromInt(35).name(), QStringLiteral("RectF"));
}

}  // namespace
