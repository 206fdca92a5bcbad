/*
 * Checks a cursor that reads the items of an ArgList one after the other, each read naming the
 * type it expects. The reader is made from a list or from its bytes, and a successful read moves
 * it to the next index. The first failure, whether in parsing the bytes or in a read, fixes the
 * error text; from then on reads return their failure values and hasNext is false. Callers can
 * therefore read a whole sequence and ask hasError once at the end.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSize>

#include "ArgList.h"
#include "ArgReader.h"

namespace {

TEST(ArgReaderTest, ReadsItemsInOrder) {
  ArgList list;
  list.addInt32(7);
  list.addString(QStringLiteral("abc"));
  ArgReader reader(list.toByteArray());
  EXPECT_TRUE(reader.hasNext());
  EXPECT_EQ(reader.readInt32(), 7);
  EXPECT_EQ(reader.readString(), QStringLiteral("abc"));
  EXPECT_FALSE(reader.hasNext());
  EXPECT_FALSE(reader.hasError());
}

TEST(ArgReaderTest, EveryReadReturnsItsValue) {
  ArgList list;
  list.addBool(true);
  list.addInt8(-8);
  list.addInt16(-16);
  list.addUInt16(16);
  list.addInt32(-32);
  list.addUInt32(32);
  list.addInt64(-64);
  list.addDouble(0.5);
  list.addInt8List({1});
  list.addInt16List({2});
  list.addInt64List({3});
  list.addByteArray("bytes");
  list.addString(QStringLiteral("text"));
  list.addSize(QSize(3, 4));
  list.addStringList({QStringLiteral("a"), QStringLiteral("b")});
  // The reads below must follow the order of the adds, since a read of another type would fail and
  // spoil those after it.
  ArgReader reader(list);
  EXPECT_EQ(reader.readBool(), true);
  EXPECT_EQ(reader.readInt8(), -8);
  EXPECT_EQ(reader.readInt16(), -16);
  EXPECT_EQ(reader.readUInt16(), 16);
  EXPECT_EQ(reader.readInt32(), -32);
  EXPECT_EQ(reader.readUInt32(), 32u);
  EXPECT_EQ(reader.readInt64(), -64);
  EXPECT_EQ(reader.readDouble(), 0.5);
  EXPECT_EQ(reader.readInt8List(), QList<qint8>{1});
  EXPECT_EQ(reader.readInt16List(), QList<qint16>{2});
  EXPECT_EQ(reader.readInt64List(), QList<qint64>{3});
  EXPECT_EQ(reader.readByteArray(), QByteArray("bytes"));
  EXPECT_EQ(reader.readString(), QStringLiteral("text"));
  EXPECT_EQ(reader.readSize(), QSize(3, 4));
  EXPECT_EQ(reader.readStringList(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_FALSE(reader.hasError());
  EXPECT_FALSE(reader.hasNext());
  // Indexes count from zero, so after 15 successful reads the next one asks for index 15, one past
  // the end.
  EXPECT_EQ(reader.readStringList(), QStringList());
  EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read QStringList by index 15"));
}

TEST(ArgReaderTest, FirstFailureIsSticky) {
  ArgList list;
  list.addInt32(7);
  list.addInt32(8);
  ArgReader reader(list);
  // A type mismatch is a failure even though an item is there: index 0 holds an Int32, and the
  // reader does not convert it.
  EXPECT_EQ(reader.readInt64(), 0);
  EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read qint64 by index 0"));
  // The item is an Int32, but after a failure nothing more is read.
  EXPECT_EQ(reader.readInt32(), 0);
  EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read qint64 by index 0"));
  // Two items remain unread, yet hasNext is false, so a loop driven by it ends after an error.
  EXPECT_FALSE(reader.hasNext());
  // The index is still 0 because the failed read did not move it. This reader was made from a list
  // and prints nullptr behind it; the one made from bytes in the last test prints the list a
  // second time there.
  EXPECT_EQ(reader.toString(),
            QStringLiteral("ArgReader[m_args=ArgList[Int32:7, Int32:8]nullptr, m_nextIndex=0, "
                           "m_errorText=Cannot read qint64 by index 0]"));

  // The index of the failing read is named, and failure values are returned.
  ArgReader past(list);
  EXPECT_EQ(past.readInt32(), 7);
  EXPECT_EQ(past.readInt32(), 8);
  EXPECT_EQ(past.readSize(), QSize(-1, -1));
  EXPECT_EQ(past.errorText(), QStringLiteral("Cannot read QSize by index 2"));
  EXPECT_TRUE(past.readString().isNull());
  EXPECT_TRUE(past.readInt64List().isEmpty());
  EXPECT_EQ(past.readBool(), false);
  EXPECT_EQ(past.errorText(), QStringLiteral("Cannot read QSize by index 2"));

  // Each row pairs a read with the type name expected in its error text. The lambdas turn bools,
  // numbers and list sizes into text, so that one check covers every failure value: false, zero
  // and an empty list give "0", while an empty string or byte array gives empty text.
  const struct {
    QString (*read)(ArgReader &);
    const char *error;
  } rows[] = {
      {[](ArgReader &r) { return QString::number(r.readBool()); }, "bool"},
      {[](ArgReader &r) { return QString::number(r.readInt8()); }, "qint8"},
      {[](ArgReader &r) { return QString::number(r.readInt16()); }, "qint16"},
      {[](ArgReader &r) { return QString::number(r.readUInt16()); }, "quint16"},
      {[](ArgReader &r) { return QString::number(r.readUInt32()); }, "quint32"},
      {[](ArgReader &r) { return QString::number(r.readDouble()); }, "double"},
      {[](ArgReader &r) { return QString::number(r.readInt8List().size()); }, "QList<qint8>"},
      {[](ArgReader &r) { return QString::number(r.readInt16List().size()); }, "QList<qint16>"},
      {[](ArgReader &r) { return QString::number(r.readInt64List().size()); }, "QList<qint64>"},
      {[](ArgReader &r) { return QString::fromLatin1(r.readByteArray()); }, "QByteArray"},
      {[](ArgReader &r) { return r.readString(); }, "QString"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.error);
    // Errors are sticky, so each row needs a reader of its own. The first read consumes the 7,
    // which leaves the Int32 8 at index 1 for a read of the wrong type.
    ArgReader reader(list);
    reader.readInt32();
    const QString value = row.read(reader);
    EXPECT_TRUE(value == QStringLiteral("0") || value.isEmpty()) << value.toStdString();
    EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read %1 by index 1").arg(row.error));
  }
}

TEST(ArgReaderTest, BadBytesAndEmptyLists) {
  // Bytes that do not parse put the reader in the error state before any read, and a later read
  // keeps that first text.
  ArgReader bad(QByteArray::fromHex("0601"));
  EXPECT_TRUE(bad.hasError());
  EXPECT_FALSE(bad.hasNext());
  EXPECT_EQ(bad.errorText(), QStringLiteral("Cannot create ArgList from QByteArray"));
  EXPECT_EQ(bad.readInt32(), 0);
  EXPECT_EQ(bad.errorText(), QStringLiteral("Cannot create ArgList from QByteArray"));

  const ArgList empty;
  // An empty list is no error in itself; reading from it is.
  ArgReader reader(empty);
  EXPECT_FALSE(reader.hasNext());
  EXPECT_FALSE(reader.hasError());
  EXPECT_EQ(reader.readInt32(), 0);
  EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read qint32 by index 0"));
}

TEST(ArgReaderTest, OptionalTrailingItemIsSkippedWithoutError) {
  ArgList older;
  older.addInt32(1);
  ArgReader reader(older.toByteArray());
  EXPECT_EQ(reader.readInt32(), 1);
  // Asking hasNext first is what makes an item optional. Reading straight away would fail at index
  // 1 and leave the reader with an error.
  const QString trailing = reader.hasNext() ? reader.readString() : QStringLiteral("default");
  EXPECT_EQ(trailing, QStringLiteral("default"));
  EXPECT_FALSE(reader.hasError());
  EXPECT_EQ(reader.toString(),
            QStringLiteral("ArgReader[m_args=ArgList[Int32:1]ArgList[Int32:1], m_nextIndex=1, "
                           "m_errorText=]"));
}

}  // namespace
