/*
 * Exercises an item made of an id, a data type and raw bytes, and the conversion between those
 * bytes and a map from message id to read time. Writing stores the map as an ArgList of two
 * parallel Int64 lists, ids first and times second, and reading pairs them up by position. Bytes
 * that do not fit this form give an empty map and a critical log line, so the tests check the log
 * along with the result.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "ArgList.h"
#include "LocalDataItem.h"
#include "LogCapture.h"

namespace {

using test_support::LogCapture;
using ReadTimes = QMap<qint64, qint64>;

// Stores the arguments unchecked under the read-times type, so a test can hand the reader a batch
// that the writer would not produce.
LocalDataItem readTimesItem(const ArgList &args) {
  return LocalDataItem(3, LocalDataItemDataType::TextMessagesReadTimestamps, args.toByteArray());
}

// Lengths are not compared, which lets tests build batches such as two ids with one time.
ArgList twoLists(const QList<qint64> &ids, const QList<qint64> &times) {
  ArgList args;
  args.addInt64List(ids);
  args.addInt64List(times);
  return args;
}

TEST(LocalDataItemTest, NullAndValueConstructor) {
  const LocalDataItem null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.localDataItemId(), 0);
  EXPECT_EQ(null.dataType(), LocalDataItemDataType::Undefined);
  EXPECT_TRUE(null.data().isEmpty());

  const LocalDataItem item(4, LocalDataItemDataType::StorageCache, "abc");
  EXPECT_FALSE(item.isNull());
  EXPECT_EQ(item.localDataItemId(), 4);
  EXPECT_EQ(item.dataType(), LocalDataItemDataType::StorageCache);
  EXPECT_EQ(item.data(), QByteArray("abc"));
  EXPECT_FALSE(item == LocalDataItem(4, LocalDataItemDataType::StorageCache, "abd"));
}

TEST(LocalDataItemTest, WritesBatchAscending) {
  LocalDataItem item(8, LocalDataItemDataType::Undefined, QByteArray());
  // Filling the item replaces its type and bytes but keeps its id, so 8 is still there afterwards.
  item.fromTextMessagesReadTimestamps(ReadTimes{{30, 300}, {10, 100}, {20, 200}});
  EXPECT_FALSE(item.isNull());
  EXPECT_EQ(item.localDataItemId(), 8);
  EXPECT_EQ(item.dataType(), LocalDataItemDataType::TextMessagesReadTimestamps);
  // QMap iterates by ascending key, so entries given as 30, 10, 20 are written as 10, 20, 30 with
  // their times in step.
  EXPECT_EQ(item.data(), twoLists({10, 20, 30}, {100, 200, 300}).toByteArray());

  // Stays active to the end of the test, so the final check also covers the reads and text forms
  // in between.
  LogCapture capture;
  EXPECT_EQ(item.dataAsTextMessagesReadTimestamps(), (ReadTimes{{10, 100}, {20, 200}, {30, 300}}));
  EXPECT_EQ(item.toString(), QStringLiteral("LocalDataItem[m_dataType.name()="
                                            "TextMessagesReadTimestamps, "
                                            "textMessageIds={10,20,30}, "
                                            "readTimestamps={100,200,300}]"));

  LocalDataItem empty;
  // Writing into a null item does not make it non-null. An empty map is still stored as two empty
  // lists rather than as no bytes, and therefore reads back without a complaint.
  empty.fromTextMessagesReadTimestamps(ReadTimes());
  EXPECT_TRUE(empty.isNull());
  EXPECT_TRUE(LocalDataItem().dataType() == LocalDataItemDataType::Undefined);
  EXPECT_EQ(empty.data(), twoLists({}, {}).toByteArray());
  EXPECT_TRUE(empty.dataAsTextMessagesReadTimestamps().isEmpty());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(LocalDataItemTest, ReadsBatchLeniently) {
  ArgList withThirdItem = twoLists({1, 2}, {10, 20});
  withThirdItem.addString(QStringLiteral("extra"));
  ArgList wrongType;
  wrongType.addInt64List({1});
  // A single Int64 stands where the list of times is expected.
  wrongType.addInt64(10);
  const ArgList emptyArgs;

  struct Case {
    const char *name;
    LocalDataItem item;
    ReadTimes expected;
    QStringList criticalLines;
  };
  // Extra data is tolerated, broken data is not. For ids {5, 5} with times {100, 200} the first
  // pair wins and the map holds 5 to 100. When the bytes cannot be parsed, the log line shows the
  // text of an empty ArgList; when they parse but have the wrong shape, it shows what was read.
  // Two ids with one time reject the whole batch, including the pair that would fit.
  const Case cases[] = {
      {"repeated id keeps its first time",
       readTimesItem(twoLists({5, 5}, {100, 200})),
       ReadTimes{{5, 100}},
       {}},
      {"third item ignored", readTimesItem(withThirdItem), ReadTimes{{1, 10}, {2, 20}}, {}},
      {"other data type",
       LocalDataItem(3, LocalDataItemDataType::StorageCache, "snapshot"),
       ReadTimes(),
       {QStringLiteral("Wrong data type: \"StorageCache\"")}},
      {"no ArgList",
       LocalDataItem(3, LocalDataItemDataType::TextMessagesReadTimestamps, "\xff\x01"),
       ReadTimes(),
       {QStringLiteral("Wrong args: \"") + emptyArgs.toString() + '"'}},
      {"wrong item type",
       readTimesItem(wrongType),
       ReadTimes(),
       {QStringLiteral("Wrong args: \"") + wrongType.toString() + '"'}},
      {"missing second list",
       readTimesItem(emptyArgs),
       ReadTimes(),
       {QStringLiteral("Wrong args: \"") + emptyArgs.toString() + '"'}},
      {"lengths differ",
       readTimesItem(twoLists({1, 2}, {10})),
       ReadTimes(),
       {QStringLiteral("Wrong args: \"") + twoLists({1, 2}, {10}).toString() + '"'}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so the lines compared below come from this read and not from an
    // earlier one.
    LogCapture capture;
    EXPECT_EQ(c.item.dataAsTextMessagesReadTimestamps(), c.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
}

TEST(LocalDataItemTest, TextFormOfOtherTypesAndDamagedBatches) {
  LogCapture capture;
  EXPECT_EQ(LocalDataItem(3, LocalDataItemDataType::StorageCache, "snapshot").toString(),
            QStringLiteral("LocalDataItem[m_dataType.name()=StorageCache]"));
  EXPECT_EQ(LocalDataItem().toString(),
            QStringLiteral("LocalDataItem[m_dataType.name()=Undefined]"));
  EXPECT_TRUE(capture.isEmpty());
  // One id without a time is a damaged batch, so both lists print as empty. The text form reports
  // this once, although it prints two lists.
  EXPECT_EQ(readTimesItem(twoLists({1}, {})).toString(),
            QStringLiteral("LocalDataItem[m_dataType.name()=TextMessagesReadTimestamps, "
                           "textMessageIds={}, readTimestamps={}]"));
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
}

}  // namespace
