#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <cstring>
#include <utility>

#include "DataFrame.h"
#include "HexBytes.h"
#include "LogCapture.h"

namespace {

constexpr int kLimit = 8388608;

// A frame header with any length and checksum, valid or not.
QByteArray header(qint32 length, qint32 checksum) {
  QByteArray bytes("QORMADF:");
  bytes.append(reinterpret_cast<const char *>(&length), 4);
  bytes.append(reinterpret_cast<const char *>(&checksum), 4);
  return bytes;
}

QString resynchronisationText(int index) {
  return QStringLiteral("Data frame signature  QORMADF:  found at index %1  while expected at zero "
                        "index. All previous data will be ignored.")
      .arg(index);
}

TEST(DataFrameTest, FramesHaveTheirExactBytes) {
  EXPECT_EQ(DataFrame(QByteArray()).toByteArray(), hex("514f524d4144463a" "00000000" "00000000"));
  EXPECT_EQ(DataFrame("abc").toByteArray(), hex("514f524d4144463a" "03000000" "62780100" "616263"));
  EXPECT_EQ(DataFrame(hex("ff")).toByteArray(), hex("514f524d4144463a" "01000000" "ffffffff" "ff"));
  // Checksum of bytes 00..ff, wrapping: computed independently with Python.
  QByteArray all;
  for (int i = 0; i < 256; ++i) {
    all.append(char(i));
  }
  EXPECT_EQ(DataFrame(all).toByteArray().mid(12, 4), hex("8000f7e9"));

  EXPECT_TRUE(DataFrame().isNull());
  EXPECT_TRUE(DataFrame().data().isEmpty());
  EXPECT_FALSE(DataFrame(QByteArray()).isNull());
}

// The checksum as first written: one byte after the other.
qint32 serialChecksum(const QByteArray &payload) {
  quint32 h = 0;
  for (const char byte : payload) {
    h = 31u * h + static_cast<quint32>(static_cast<qint32>(static_cast<qint8>(byte)));
  }
  return static_cast<qint32>(h);
}

qint32 storedChecksum(const QByteArray &frame) {
  qint32 value = 0;
  memcpy(&value, frame.constData() + 12, 4);
  return value;
}

TEST(DataFrameTest, ChecksumEqualsTheByteByByteValueForEverySize) {
  // Around the lane widths and their multiples, then random sizes up to the limit.
  QList<qsizetype> sizes = {0,   1,   2,   7,   15,  16,  17,  31,  32,   33,  63,
                            64,  65,  95,  96,  97,  127, 128, 129, 159,  160, 161,
                            255, 256, 257, 287, 288, 289, 1023, 1024, 1025};
  QRandomGenerator random(73);
  for (int i = 0; i < 12; ++i) {
    sizes.append(random.bounded(1 << 16));
  }
  sizes.append(random.bounded(kLimit));
  for (const qsizetype size : sizes) {
    SCOPED_TRACE(size);
    QByteArray payload(size, Qt::Uninitialized);
    for (char &byte : payload) {
      byte = char(random.generate());
    }
    const QByteArray frame = DataFrame(payload).toByteArray();
    EXPECT_EQ(storedChecksum(frame), serialChecksum(payload));
    QByteArray buffer = frame;
    EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), payload);
  }
  // The extreme bytes, where a narrower partial sum would overflow first.
  for (const char byte : {'\x80', '\x7f', '\xff'}) {
    const QByteArray payload(1000, byte);
    EXPECT_EQ(storedChecksum(DataFrame(payload).toByteArray()), serialChecksum(payload));
  }
  // Bytes (131 i + 7) mod 256 for i below 100003: computed independently with Python.
  QByteArray pattern(100003, Qt::Uninitialized);
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    pattern[i] = char((i * 131 + 7) % 256);
  }
  EXPECT_EQ(DataFrame(pattern).toByteArray().mid(12, 4), hex("fac71ad1"));
}

// Whichever part of the buffer the payload is taken from, the bytes behind the frame stay, and a
// copy the caller holds of the buffer is not changed.
TEST(DataFrameTest, BytesBehindAFrameStayWhateverTheirLength) {
  const QByteArray large(5000, 'L');
  const QByteArray small("s");
  struct Case {
    const char *name;
    QByteArray first;
    QByteArray behind;
  };
  const Case cases[] = {
      {"nothing behind", large, QByteArray()},
      {"less behind", large, DataFrame(small).toByteArray()},
      {"more behind", small, DataFrame(large).toByteArray()},
      {"part of a frame behind", large, DataFrame(small).toByteArray().left(11)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray stream = DataFrame(c.first).toByteArray() + c.behind;
    QByteArray buffer = stream;
    const QByteArray callersCopy = buffer;
    EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), c.first);
    EXPECT_EQ(buffer, c.behind);
    EXPECT_EQ(callersCopy, stream);
    QByteArray unshared(stream.constData(), stream.size());
    EXPECT_EQ(DataFrame::readFrom(&unshared, kLimit).data(), c.first);
    EXPECT_EQ(unshared, c.behind);
  }
}

TEST(DataFrameTest, ReadsBackWholeOrByteByByte) {
  for (const QByteArray &payload : {QByteArray(), QByteArray("abc"), QByteArray(1000, '\x9c')}) {
    SCOPED_TRACE(payload.size());
    test_support::LogCapture capture;
    const QByteArray bytes = DataFrame(payload).toByteArray();
    QByteArray whole = bytes;
    const DataFrame frame = DataFrame::readFrom(&whole, kLimit);
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), payload);
    EXPECT_TRUE(whole.isEmpty());

    QByteArray buffer;
    int returned = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      buffer.append(bytes.at(i));
      const DataFrame piece = DataFrame::readFrom(&buffer, kLimit);
      if (!piece.isNull()) {
        ++returned;
        EXPECT_EQ(i, bytes.size() - 1);
        EXPECT_EQ(piece.data(), payload);
      }
    }
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
    EXPECT_TRUE(capture.isEmpty());
  }
}

TEST(DataFrameTest, TwoFramesInOneBuffer) {
  QByteArray buffer = DataFrame("one").toByteArray() + DataFrame("two").toByteArray();
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("one"));
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("two"));
  EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
  EXPECT_TRUE(buffer.isEmpty());
}

TEST(DataFrameTest, GarbageBeforeASignatureIsDroppedWithOneMessage) {
  test_support::LogCapture capture;
  QByteArray buffer = QByteArray("12345") + DataFrame("abc").toByteArray();
  const DataFrame frame = DataFrame::readFrom(&buffer, kLimit);
  EXPECT_EQ(frame.data(), QByteArray("abc"));
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{resynchronisationText(5)});
}

TEST(DataFrameTest, WithoutASignatureOnlyTheLastSevenBytesStay) {
  test_support::LogCapture capture;
  QByteArray noSignature("QORMADX:garbage");
  EXPECT_TRUE(DataFrame::readFrom(&noSignature, kLimit).isNull());
  EXPECT_EQ(noSignature, QByteArray("garbage"));
  QByteArray short7("QORMADF");
  EXPECT_TRUE(DataFrame::readFrom(&short7, kLimit).isNull());
  EXPECT_EQ(short7, QByteArray("QORMADF"));
  EXPECT_TRUE(capture.isEmpty());

  // The frame after the garbage is found; the message names the index in what was kept.
  QByteArray buffer = QByteArray(100, 'g') + DataFrame("abc").toByteArray().left(3);
  EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
  EXPECT_EQ(buffer, QByteArray("ggggQOR"));
  buffer += DataFrame("abc").toByteArray().mid(3);
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("abc"));
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{resynchronisationText(4)});
}

TEST(DataFrameTest, GarbageInManyReadsNeverPilesUp) {
  test_support::LogCapture capture;
  // Bytes 0x80 to 0xFF: the signature is ASCII, so none of it can ever match.
  QByteArray chunk(4096, Qt::Uninitialized);
  for (qsizetype i = 0; i < chunk.size(); ++i) {
    chunk[i] = char(0x80 | (i * 37 % 128));
  }
  QByteArray buffer;
  for (int read = 0; read < 2048; ++read) {  // 8 MiB
    buffer += chunk;
    ASSERT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
    ASSERT_LE(buffer.size(), 7);
  }
  EXPECT_EQ(buffer, chunk.right(7));
  EXPECT_TRUE(capture.isEmpty());

  buffer += DataFrame("after").toByteArray();
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("after"));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{resynchronisationText(7)});
}

TEST(DataFrameTest, SignatureCutAtTheEndWaitsForTheRest) {
  test_support::LogCapture capture;
  const QByteArray bytes = DataFrame("abc").toByteArray();
  QByteArray buffer = bytes.left(7);
  EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
  EXPECT_EQ(buffer, bytes.left(7));
  buffer += bytes.mid(7);
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("abc"));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(DataFrameTest, LengthLimitIsInclusive) {
  const QByteArray payload(kLimit + 1, 'x');
  {
    test_support::LogCapture capture;
    QByteArray buffer = DataFrame(payload.left(kLimit)).toByteArray();
    const DataFrame frame = DataFrame::readFrom(&buffer, kLimit);
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data().size(), kLimit);
    EXPECT_TRUE(capture.isEmpty());
  }
  const struct {
    qint32 length;
    const char *message;
  } rows[] = {
      {kLimit + 1, "Invalid dataLength:  8388609"},
      {-1, "Invalid dataLength:  -1"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.message);
    test_support::LogCapture capture;
    QByteArray buffer = header(row.length, 0) + payload.left(20);
    EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
    // The signature is dropped; the rest holds none, so only its last 7 bytes stay.
    EXPECT_EQ(buffer, payload.left(7));
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.message)});
  }
}

// Whether the rest is grown into the frame in place or copied, the frame is the one of the
// whole payload, and a rest that others share is left as it was.
TEST(DataFrameTest, FrameOfAPrefixAndARest) {
  const QByteArray large(100000, 'L');
  const struct {
    const char *name;
    QByteArray prefix;
    QByteArray rest;
    // Passed as the only reference to its bytes, so that it becomes the frame.
    bool isOwn;
  } rows[] = {
      {"own rest", "ab", large, true},
      {"shared rest", "ab", large, false},
      {"raw rest", "ab", QByteArray::fromRawData(large.constData(), large.size()), false},
      {"own rest, no prefix", QByteArray(), "c", true},
      {"no rest", "ab", QByteArray(), false},
      {"nothing", QByteArray(), QByteArray(), false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    QByteArray rest =
        row.isOwn ? QByteArray(row.rest.constData(), row.rest.size()) : row.rest;
    const char *restData = rest.constData();
    const QByteArray frame = DataFrame::frameOf(row.prefix, std::move(rest));
    EXPECT_EQ(frame, DataFrame(row.prefix + row.rest).toByteArray());
    if (!row.isOwn) {
      // Not written to in place: the bytes still hold what they held.
      EXPECT_EQ(QByteArrayView(restData, row.rest.size()), row.rest);
    }
  }
  EXPECT_EQ(DataFrame::frameOf("ab", QByteArray("c")),
            hex("514f524d4144463a" "03000000" "62780100" "616263"));
  EXPECT_EQ(large, QByteArray(100000, 'L'));
}

TEST(DataFrameTest, AnnouncedFrameSizeOnlyForAWholeValidHeader) {
  const QByteArray frame = DataFrame("abc").toByteArray();
  const struct {
    const char *name;
    QByteArray bytes;
    qsizetype expected;
  } rows[] = {
      {"whole frame", frame, 19},
      {"header alone", frame.left(16), 19},
      {"header cut", frame.left(15), -1},
      {"empty frame", DataFrame(QByteArray()).toByteArray(), 16},
      {"length at the limit", header(kLimit, 0), 16 + kLimit},
      {"length past the limit", header(kLimit + 1, 0), -1},
      {"negative length", header(-1, 0), -1},
      {"signature not at the front", "x" + frame, -1},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DataFrame::announcedFrameSize(row.bytes, kLimit), row.expected);
  }
}

TEST(DataFrameTest, BadHeaderIsSkippedAndTheCallersLimitStillHolds) {
  test_support::LogCapture capture;
  // A bad header directly followed by a good frame: both found in one call.
  QByteArray buffer = header(-5, 0) + DataFrame("abc").toByteArray();
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("abc"));
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 2);
  EXPECT_EQ(capture.texts(QtCriticalMsg).first(), QStringLiteral("Invalid dataLength:  -5"));

  // After a bad header a caller's limit of 100 still refuses a 200-byte frame.
  capture.clear();
  buffer = header(-1, 0) + DataFrame(QByteArray(200, 'y')).toByteArray();
  EXPECT_TRUE(DataFrame::readFrom(&buffer, 100).isNull());
  EXPECT_TRUE(capture.contains(QtCriticalMsg, QStringLiteral("Invalid dataLength:  -1")));
  // Refused and dropped up to the bytes that may still start a signature; its own line is left
  // out, being of the same kind and spell as the one before.
  EXPECT_EQ(buffer, QByteArray(7, 'y'));
  EXPECT_FALSE(capture.contains(QtCriticalMsg, QStringLiteral("Invalid dataLength:  200")));
  EXPECT_TRUE(DataFrame::readFrom(&buffer, 100).isNull());

  // Many bad headers in a row cost no stack.
  capture.clear();
  QByteArray many;
  for (int i = 0; i < 20000; ++i) {
    many += header(-1, 0).left(12);
  }
  many += DataFrame("end").toByteArray();
  EXPECT_EQ(DataFrame::readFrom(&many, kLimit).data(), QByteArray("end"));
  // And no flood of the log: one line of each kind.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{QStringLiteral("Invalid dataLength:  -1"), resynchronisationText(4)}));
}

TEST(DataFrameTest, WrongChecksumDropsTheFrameOnly) {
  test_support::LogCapture capture;
  QByteArray damaged = DataFrame("abc").toByteArray();
  damaged[16] = 'x';
  QByteArray buffer = damaged + DataFrame("next").toByteArray();
  EXPECT_TRUE(DataFrame::readFrom(&buffer, kLimit).isNull());
  // x b c: 120 * 961 + 98 * 31 + 99 = 118457.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Wrong checksum:  118457 , while 96354 expected")});
  EXPECT_EQ(DataFrame::readFrom(&buffer, kLimit).data(), QByteArray("next"));
}

}  // namespace
