/*
 * Covers the low-level byte helpers: a reader that consumes little-endian integers from the front
 * of a byte array, the append functions that write the same form, and a strict hex decoder. Input
 * that is too short or malformed leaves both the position and the caller's output variable
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "ByteArrayReader.h"
#include "ByteArrayUtil.h"
#include "LogCapture.h"

namespace {

TEST(ByteArrayReaderTest, ReadsLittleEndianAndLeavesShortReadsUnread) {
  // The parts are 2 + 2 + 7 = 11 bytes. Low byte first, 34 12 reads as 0x1234 and fe ff as 0xfffe,
  // which is -2 when signed.
  const QByteArray bytes = QByteArray::fromHex("3412" "feff" "01020304050607");
  ByteArrayReader reader(&bytes);
  EXPECT_EQ(reader.bytesAvailable(), 11);
  EXPECT_EQ(reader.readUInt16(), 0x1234);
  qint16 i16 = 0;
  EXPECT_TRUE(reader.tryReadInt16(&i16));
  EXPECT_EQ(i16, -2);
  // Seven bytes left: an eight-byte read reads nothing.
  qint64 i64 = 42;
  EXPECT_EQ(reader.readInt64(), 0);
  EXPECT_FALSE(reader.tryReadInt64(&i64));
  EXPECT_EQ(i64, 42);
  EXPECT_EQ(reader.bytesAvailable(), 7);
  EXPECT_EQ(reader.readRest(), QByteArray::fromHex("01020304050607"));
  EXPECT_EQ(reader.bytesAvailable(), 0);
  EXPECT_TRUE(reader.readRest().isEmpty());
  EXPECT_EQ(reader.readUInt16(), 0);
  EXPECT_FALSE(reader.tryReadInt16(&i16));
  EXPECT_EQ(i16, -2);
}

TEST(ByteArrayReaderTest, AppendersWriteWhatTheReaderReads) {
  QByteArray bytes;
  appendInt8(bytes, -1);
  appendInt16(bytes, 0x1234);
  appendInt64(bytes, -2);
  EXPECT_EQ(bytes, QByteArray::fromHex("ff" "3412" "feffffffffffffff"));
  ByteArrayReader reader(&bytes);
  EXPECT_EQ(reader.readRest().left(1), QByteArray::fromHex("ff"));
  // The reader is given a pointer, so the shortened copy needs a named variable that lives as long
  // as the reader.
  const QByteArray rest = bytes.mid(1);
  ByteArrayReader restReader(&rest);
  qint16 i16 = 0;
  EXPECT_TRUE(restReader.tryReadInt16(&i16));
  EXPECT_EQ(i16, 0x1234);
  EXPECT_EQ(restReader.readInt64(), -2);
}

TEST(ByteArrayUtilTest, FromHexIsStrict) {
  {
    test_support::LogCapture capture;
    QByteArray out("stale");
    EXPECT_TRUE(ByteArrayUtil::fromHex("0aFF", &out));
    EXPECT_EQ(out, QByteArray::fromHex("0aff"));
    EXPECT_TRUE(ByteArrayUtil::fromHex("", &out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(capture.isEmpty());
  }
  // "abc" and "00ff1" have an odd number of digits; the others contain a character that is no hex
  // digit. QByteArray::fromHex would skip such characters instead of failing.
  for (const char *bad : {"abc", "zz", "0g", "-1", " 1", "0x", "00ff1"}) {
    SCOPED_TRACE(bad);
    test_support::LogCapture capture;
    QByteArray out("keep");
    EXPECT_FALSE(ByteArrayUtil::fromHex(bad, &out));
    EXPECT_EQ(out, QByteArray("keep"));
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Wrong hexEncoded arg: \"%1\"").arg(bad)});
  }
}

}  // namespace
