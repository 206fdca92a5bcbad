/*
 * Builds the reply structure of one room from single messages, edits it, and checks its byte and
 * text forms, along with the sorted set that holds its ids. Messages come from a small helper and
 * are fed one by one to the insert and delete modifiers; the resulting chart is compared with
 * expected ids or with a chart constructed whole. The serializer tests build the same bytes by
 * hand with ArgList, then damage them in several ways. A null chart stands for "no chart" and
 * differs from a room that has no messages.
 */
#include <gtest/gtest.h>

#include <QList>

#include "ArgList.h"
#include "DiscussionChart.h"
#include "DiscussionChartSerializer.h"
#include "FlatSet.h"
#include "LogCapture.h"
#include "TextMessage.h"

namespace {

using test_support::LogCapture;
using Ids = QList<qint64>;

// A parentId of 0 makes a top-level message. The default room matches the one in emptyChart(), so
// a test passes a room only when it wants a mismatch, and createdUtcMillis fills both time
// arguments.
TextMessage message(qint64 id, qint64 parentId, qint64 createdUtcMillis, qint64 roomId = 7) {
  return TextMessage(id, 1, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
                     QStringLiteral("hi"), TextMessageProperties(), createdUtcMillis,
                     createdUtcMillis);
}

// This chart has a room and is therefore not null, which lets the modifiers work on it;
// DiscussionChart() would be refused.
DiscussionChart emptyChart(qint64 roomId = 7) { return DiscussionChart(roomId, {}, {}, {}); }

// Top-level 10 with replies 11 and 12, and top-level 20.
DiscussionChart sampleChart() {
  DiscussionChart chart = emptyChart();
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(10, 0, 1000));
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(11, 10, 1100));
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(12, 10, 1200));
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(20, 0, 2000));
  return chart;
}

TEST(FlatSetTest, EmptiedSetEqualsOneThatNeverHeldAnything) {
  FlatSet<qint64> emptied(Ids{7});
  emptied.remove(7);
  // Equality is tried with the emptied set on either side, so it must not depend on how a set came
  // to be empty.
  EXPECT_TRUE(emptied == FlatSet<qint64>());
  EXPECT_TRUE(FlatSet<qint64>() == emptied);
  EXPECT_FALSE(emptied == FlatSet<qint64>(Ids{7}));
}

TEST(FlatSetTest, SortedDistinctWithBinarySearchEdits) {
  FlatSet<qint64> set(Ids{5, 1, 5, 3});
  EXPECT_EQ(set.list(), (Ids{1, 3, 5}));
  // The return value tells whether an element was really taken out: 4 is absent, 3 is present.
  EXPECT_FALSE(set.remove(4));
  EXPECT_TRUE(set.remove(3));
  EXPECT_EQ(set.list(), (Ids{1, 5}));
  set.insert(5);
  EXPECT_EQ(set.list(), (Ids{1, 5}));
  // The new elements land in the middle, at the front and at the end, and the second 3 must not
  // add a duplicate.
  set.insert(3);
  set.insert(0);
  set.insert(9);
  set.insert(3);
  EXPECT_EQ(set.list(), (Ids{0, 1, 3, 5, 9}));
  EXPECT_TRUE(set.contains(9));
  EXPECT_FALSE(set.contains(4));
  EXPECT_FALSE(FlatSet<qint64>().remove(1));

  // Built from a map, the set takes the keys and ignores the values.
  EXPECT_EQ(FlatSet<qint64>(QMap<qint64, qint64>{{8, 0}, {2, 0}}).list(), (Ids{2, 8}));
  // Elements are ordered as signed numbers, so -1 comes before 3.
  EXPECT_EQ(FlatSet<qint8>(QList<qint8>{3, -1, 3}).list(), (QList<qint8>{-1, 3}));
}

TEST(DiscussionChartTest, FollowsInsertedReplies) {
  const DiscussionChart chart = sampleChart();
  EXPECT_FALSE(chart.isNull());
  EXPECT_EQ(chart.roomId(), 7);
  EXPECT_EQ(chart.topLevelTextMessageIds().list(), (Ids{10, 20}));
  // A parent has an entry only while it has replies, so 20 is missing here although it is a
  // top-level message.
  EXPECT_EQ(chart.replyIdsByParentId().keys(), Ids{10});
  EXPECT_EQ(chart.replyIdsOf(10).list(), (Ids{11, 12}));
  EXPECT_TRUE(chart.hasReplies(10));
  // Asking for the replies of an id without an entry gives an empty set.
  EXPECT_TRUE(chart.replyIdsOf(11).isEmpty());
  EXPECT_FALSE(chart.hasReplies(20));
  EXPECT_EQ(chart.createdUtcMillisByTextMessageId(),
            (QMap<qint64, qint64>{{10, 1000}, {11, 1100}, {12, 1200}, {20, 2000}}));

  // A second insertion changes only the recorded time.
  DiscussionChart again = chart;
  again.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(11, 10, 5555));
  EXPECT_EQ(again.topLevelTextMessageIds(), chart.topLevelTextMessageIds());
  EXPECT_EQ(again.replyIdsByParentId(), chart.replyIdsByParentId());
  EXPECT_EQ(again.createdUtcMillisByTextMessageId().value(11), 5555);
  // The copy was edited, not this chart, so its time for 11 is still the first one.
  EXPECT_EQ(chart.createdUtcMillisByTextMessageId().value(11), 1100);
}

// The top-level ids stay the room's own top-level messages, as the storage builds them, whatever
// parent a reply names: a message of another room, a reply, or none at all.
TEST(DiscussionChartTest, ReplyNeverAddsItsParentToTheTopLevelIds) {
  DiscussionChart chart = sampleChart();
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(30, 500, 3000));
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(31, 11, 3100));
  EXPECT_EQ(chart.topLevelTextMessageIds().list(), (Ids{10, 20}));
  EXPECT_EQ(chart.replyIdsOf(500).list(), Ids{30});
  EXPECT_EQ(chart.replyIdsOf(11).list(), Ids{31});
  // The same content handed over whole. Step-by-step edits must arrive at an equal chart,
  // including the entry for parent 500, which has replies but no recorded time because it was
  // never inserted.
  const DiscussionChart built(
      7, FlatSet<qint64>(Ids{10, 20}),
      {{10, FlatSet<qint64>(Ids{11, 12})},
       {11, FlatSet<qint64>(Ids{31})},
       {500, FlatSet<qint64>(Ids{30})}},
      {{10, 1000}, {11, 1100}, {12, 1200}, {20, 2000}, {30, 3000}, {31, 3100}});
  EXPECT_EQ(chart, built);
}

TEST(DiscussionChartTest, FollowsDeletedReplies) {
  DiscussionChart chart = sampleChart();
  // Reply 12 becomes a top-level message: the old one is deleted, the new one inserted.
  DiscussionChart moved = chart;
  // The deletion needs the message with its old parent, since that is the entry 12 is removed
  // from. It also drops the recorded time, so it has to come before the insertion that records the
  // time again.
  moved.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(12, 10, 1200));
  moved.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(12, 0, 1200));
  EXPECT_EQ(moved.topLevelTextMessageIds().list(), (Ids{10, 12, 20}));
  EXPECT_EQ(moved.replyIdsOf(10).list(), Ids{11});

  chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(11, 10, 1100));
  EXPECT_EQ(chart.replyIdsOf(10).list(), Ids{12});
  chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(12, 10, 1200));
  EXPECT_FALSE(chart.hasReplies(10));
  // When the last reply goes, the parent's entry goes too instead of staying with an empty set;
  // otherwise the chart would differ from one that never had those replies.
  EXPECT_TRUE(chart.replyIdsByParentId().isEmpty());
  EXPECT_EQ(chart.topLevelTextMessageIds().list(), (Ids{10, 20}));
  EXPECT_EQ(chart.createdUtcMillisByTextMessageId().keys(), (Ids{10, 20}));

  // A reply of a parent without an entry, and a top-level message with replies left.
  DiscussionChart other = sampleChart();
  other.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(30, 20, 0));
  // Deleting a parent does not cascade: 10 leaves the top-level ids, but 11 and 12 stay filed
  // under it.
  other.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(10, 0, 1000));
  EXPECT_EQ(other.topLevelTextMessageIds().list(), Ids{20});
  EXPECT_EQ(other.replyIdsOf(10).list(), (Ids{11, 12}));
}

TEST(DiscussionChartTest, ModifiersRefuseNullChartAndOtherRoom) {
  struct Case {
    const char *name;
    DiscussionChart chart;
    TextMessage textMessage;
    QString criticalLine;
  };
  const Case cases[] = {
      {"null chart", DiscussionChart(), message(1, 0, 1),
       QStringLiteral("The modifier method cannot be called on a null DiscussionChart.")},
      {"other room", sampleChart(), message(1, 0, 1, 8), QStringLiteral("Wrong roomId")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Edits go to a copy because c.chart is the expected value: a refused call must leave the
    // chart exactly as it was.
    DiscussionChart chart = c.chart;
    LogCapture capture;
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(c.textMessage);
    EXPECT_EQ(chart, c.chart);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{c.criticalLine});
    capture.clear();
    // Id 10 exists in the sample chart, so without the room check this call would remove it and
    // the comparison below would fail. On the null chart the call is refused as well, and either
    // refusal logs a single line.
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(10, 0, 1000, 8));
    EXPECT_EQ(chart, c.chart);
    EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
  }
}

TEST(DiscussionChartSerializerTest, WritesTheFourItems) {
  const DiscussionChart chart = sampleChart();
  // The reply map is a nested ArgList that alternates a parent id with the list of its replies.
  // The sample has one parent with replies, so one pair is enough.
  ArgList replies;
  replies.addInt64(10);
  replies.addInt64List({11, 12});
  // The time map alternates an id with its time in ascending id order, because the comparison
  // below is byte for byte.
  ArgList times;
  const QList<std::pair<qint64, qint64>> entries = {{10, 1000}, {11, 1100}, {12, 1200}, {20, 2000}};
  for (const auto &[id, time] : entries) {
    times.addInt64(id);
    times.addInt64(time);
  }
  ArgList expected;
  expected.addInt64(7);
  expected.addInt64List({10, 20});
  expected.addByteArray(replies.toByteArray());
  expected.addByteArray(times.toByteArray());
  EXPECT_EQ(chart.toByteArray(), expected.toByteArray());
  // A null chart is written as no bytes at all, and empty bytes are read back as a null chart
  // without a log line.
  EXPECT_TRUE(DiscussionChart().toByteArray().isEmpty());

  LogCapture capture;
  EXPECT_EQ(DiscussionChart::fromByteArray(chart.toByteArray()), chart);
  const DiscussionChart noReplies = emptyChart(3);
  EXPECT_EQ(DiscussionChart::fromByteArray(noReplies.toByteArray()), noReplies);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(DiscussionChartSerializerTest, ChartWithoutRepliesWritesAnEmptyReplyMap) {
  DiscussionChart chart = emptyChart();
  chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(10, 0, 1000));
  ArgList args;
  ASSERT_TRUE(ArgList::fromByteArray(chart.toByteArray(), &args));
  // Starting with a non-empty value proves that getByteArray() really stored the empty item.
  QByteArray replyMap = "x";
  ASSERT_TRUE(args.getByteArray(2, &replyMap));
  EXPECT_TRUE(replyMap.isEmpty());
  const DiscussionChart read = DiscussionChart::fromByteArray(chart.toByteArray());
  EXPECT_TRUE(read.replyIdsByParentId().isEmpty());
  EXPECT_EQ(read, chart);
}

TEST(DiscussionChartSerializerTest, ReadsLeniently) {
  // Ids out of order and repeated are accepted and become {3, 5}; empty bytes are a valid empty
  // map, and an extra fifth item is ignored.
  ArgList unsortedIds;
  unsortedIds.addInt64(7);
  unsortedIds.addInt64List({5, 3, 5});
  unsortedIds.addByteArray({});
  unsortedIds.addByteArray({});
  unsortedIds.addString(QStringLiteral("ignored"));

  ArgList roomIdOnly;
  roomIdOnly.addInt64(7);

  // A parent id with no reply list after it makes the reply map unreadable, and that fails the
  // whole chart.
  ArgList oddReplyMap;
  oddReplyMap.addInt64(10);
  ArgList badReplies;
  badReplies.addInt64(7);
  badReplies.addInt64List({10});
  badReplies.addByteArray(oddReplyMap.toByteArray());
  badReplies.addByteArray({});

  ArgList badTimes = badReplies;
  // Both map items are replaced: the reply map becomes a valid empty one, so reading gets past it
  // and fails at the time map.
  badTimes.removeLast();
  badTimes.removeLast();
  badTimes.addByteArray({});
  badTimes.addByteArray("\xff");

  struct Case {
    const char *name;
    QByteArray bytes;
    bool isNull;
    int criticalLines;
  };
  const Case cases[] = {
      {"empty", QByteArray(), true, 0},
      {"unsorted ids and a fifth item", unsortedIds.toByteArray(), false, 0},
      {"stops after the room id", roomIdOnly.toByteArray(), true, 1},
      {"truncated", sampleChart().toByteArray().chopped(3), true, 1},
      {"reply map without its list", badReplies.toByteArray(), true, 1},
      {"time map no ArgList", badTimes.toByteArray(), true, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    const DiscussionChart chart = DiscussionChart::fromByteArray(c.bytes);
    EXPECT_EQ(chart.isNull(), c.isNull);
    if (c.isNull) {
      EXPECT_EQ(chart, DiscussionChart());
    }
    // A failure inside a nested map still gives one critical line in total, not one for each
    // level.
    EXPECT_EQ(capture.texts(QtCriticalMsg).size(), c.criticalLines);
  }
  EXPECT_EQ(DiscussionChart::fromByteArray(unsortedIds.toByteArray()).topLevelTextMessageIds(),
            FlatSet<qint64>(Ids{3, 5}));
}

TEST(DiscussionChartSerializerTest, MapReaders) {
  ArgList twice;
  twice.addInt64(10);
  twice.addInt64List({11});
  twice.addInt64(10);
  // For a repeated parent the later list replaces the earlier one, so 11 disappears and {13, 12,
  // 13} becomes {12, 13}.
  twice.addInt64List({13, 12, 13});
  DiscussionChart::ReplyIdsByParentId replies;
  EXPECT_TRUE(DiscussionChartSerializer::fromByteArray(twice.toByteArray(), &replies));
  EXPECT_EQ(replies.keys(), Ids{10});
  EXPECT_EQ(replies.value(10).list(), (Ids{12, 13}));

  // A failing reader leaves its target as it was.
  LogCapture capture;
  ArgList wrongType;
  wrongType.addInt64(10);
  wrongType.addInt64(11);
  EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(wrongType.toByteArray(), &replies));
  EXPECT_EQ(replies.value(10).list(), (Ids{12, 13}));
  DiscussionChart::CreatedUtcMillisByTextMessageId times{{1, 2}};
  // The same bytes do not fit a time map, because item 1 is a list where a single number is
  // expected.
  EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(twice.toByteArray(), &times));
  EXPECT_EQ(times, (DiscussionChart::CreatedUtcMillisByTextMessageId{{1, 2}}));
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 2);

  // Empty bytes are a success, not a failure, so the target is overwritten: the entry {1, 2} is
  // gone afterwards.
  EXPECT_TRUE(DiscussionChartSerializer::fromByteArray(QByteArray(), &times));
  EXPECT_TRUE(times.isEmpty());
}

TEST(DiscussionChartTest, TextForm) {
  EXPECT_EQ(DiscussionChart().toString(), QStringLiteral("DiscussionChart[Null]"));
  // The text gives the sizes of the three containers, not their contents.
  EXPECT_EQ(sampleChart().toString(),
            QStringLiteral("DiscussionChart[m_roomId=7, m_topLevelTextMessageIds.size()=2, "
                           "m_replyIdsByParentId.size()=1, "
                           "m_createdUtcMillisByTextMessageId.size()=4]"));
}

}  // namespace
