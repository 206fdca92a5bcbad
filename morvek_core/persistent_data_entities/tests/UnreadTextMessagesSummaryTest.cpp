/*
 * Checks how a summary of unread message ids per room is turned into bytes and back. The layout is
 * a flat item list: the user id, then pairs of a room id and its list of message ids. Expected
 * bytes are built by hand with the same list type, and captured log lines show whether a read was
 * silent or reported an error.
 */
#include <gtest/gtest.h>

#include "ArgList.h"
#include "LogCapture.h"
#include "UnreadTextMessagesSummary.h"

namespace {

TEST(UnreadTextMessagesSummaryTest, UserIdAloneIsOneItemAndReadsBackWithNoRooms) {
  const UnreadTextMessagesSummary summary(7, {});
  ArgList expected;
  expected.addInt64(7);
  EXPECT_EQ(summary.toByteArray(), expected.toByteArray());

  // Has to exist before the read, so that any line the read logs is caught.
  test_support::LogCapture capture;
  const UnreadTextMessagesSummary read =
      UnreadTextMessagesSummary::fromByteArray(expected.toByteArray());
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read.userId(), 7);
  EXPECT_TRUE(read.roomIdToTextMessageIds().isEmpty());
  EXPECT_EQ(read, summary);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UnreadTextMessagesSummaryTest, ListsComeBackAscendingAndUnique) {
  ArgList stored;
  stored.addInt64(7);
  // Room 20 is stored ahead of room 10 to show that reading puts the rooms in ascending order.
  stored.addInt64(20);
  stored.addInt64List({9, 3, 9, 1});
  stored.addInt64(10);
  stored.addInt64List({});
  stored.addInt64(20);  // a repeated room keeps its later list
  stored.addInt64List({5, 4, 4});
  const UnreadTextMessagesSummary read =
      UnreadTextMessagesSummary::fromByteArray(stored.toByteArray());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.roomIdToTextMessageIds().keys(), (QList<qint64>{10, 20}));
  EXPECT_EQ(read.roomIdToTextMessageIds().value(20).list(), (QList<qint64>{4, 5}));
  // The count is taken after cleaning: 5, 4, 4 becomes 4, 5 and gives 2. An unknown room counts 0,
  // just like a room with an empty list.
  EXPECT_EQ(read.unreadTextMessageCount(20), 2);
  EXPECT_EQ(read.unreadTextMessageCount(10), 0);
  EXPECT_EQ(read.unreadTextMessageCount(30), 0);

  ArgList sorted;
  sorted.addInt64(7);
  sorted.addInt64(10);
  sorted.addInt64List({});
  sorted.addInt64(20);
  sorted.addInt64List({4, 5});
  // Writing gives the sorted form, not the bytes that were read.
  EXPECT_EQ(read.toByteArray(), sorted.toByteArray());
}

TEST(UnreadTextMessagesSummaryTest, EmptyBytesAreTheNullSummary) {
  test_support::LogCapture capture;
  EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(QByteArray()).isNull());
  EXPECT_TRUE(UnreadTextMessagesSummary().toByteArray().isEmpty());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UnreadTextMessagesSummaryTest, MalformedBytesGiveNullWithOneLine) {
  // Items 0 to 3 are the user id, room 10, its list and room 11, so the missing list is reported
  // at index 4.
  ArgList trailingRoom;
  trailingRoom.addInt64(7);
  trailingRoom.addInt64(10);
  trailingRoom.addInt64List({1});
  trailingRoom.addInt64(11);
  ArgList wrongUserId;
  // An Int32 is not widened to the expected 64-bit id.
  wrongUserId.addInt32(7);
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *logLine;
  };
  const Case cases[] = {
      {"trailing room id", trailingRoom.toByteArray(), "Cannot read QList<qint64> by index 4"},
      {"user id of another type", wrongUserId.toByteArray(), "Cannot read qint64 by index 0"},
      {"no ArgList", QByteArray::fromHex("08ff"), "Cannot create ArgList from QByteArray"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture capture;
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(c.bytes).isNull());
    // The whole list is compared, so a second critical line would fail too.
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{c.logLine});
  }
}

}  // namespace
