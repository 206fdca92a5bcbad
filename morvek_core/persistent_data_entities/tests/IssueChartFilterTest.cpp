/*
 * Checks which issues a chart filter lets through, when two filters count as one cache key, and
 * when two charts are equal. The matching tests run tables of filters and issues through
 * matches(), which takes a creator, a room and the issue's properties. The later tests compare
 * filters and charts built from the same values in another order, with repeats, or from lists that
 * were filled and then emptied. Such differences must not show, because a filter serves as a QHash
 * key and one selection would otherwise take several cache entries.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "IssueChart.h"
#include "IssueChartFilter.h"

namespace {

// The defaults let a test name just the properties it is about; an unassigned issue is written as
// an empty list.
TextMessageProperties issue(const QList<qint64> &assignees, IssueType type = IssueType::Task,
                            IssueStatus status = IssueStatus::ToDo,
                            TextMessagePriority priority = TextMessagePriority::Normal) {
  TextMessageProperties properties;
  properties.setIssueAssignees(assignees);
  properties.setIssueType(type);
  properties.setIssueStatus(status);
  properties.setPriority(priority);
  return properties;
}

// Empty, but still holding the block of the item it once had.
template <typename T>
QList<T> emptied() {
  // The braces pick the initializer-list constructor, so the list starts with one element of value
  // 1. After the removal it differs from a default-built list in its storage alone, not in its
  // contents.
  QList<T> list{T(1)};
  list.removeLast();
  return list;
}

// The other five lists stay empty and so restrict nothing, which leaves the result to the assignee
// list and the flag.
IssueChartFilter assigneeFilter(const QList<qint64> &assignees, bool includeUnassigned) {
  return IssueChartFilter({}, {}, assignees, {}, {}, {}, includeUnassigned);
}

TEST(IssueChartFilterTest, AssigneeRule) {
  struct Case {
    const char *name;
    IssueChartFilter filter;
    QList<qint64> issueAssignees;
    bool matches;
  };
  // An empty assignee list means two things, depending on the flag: with false there is no rule
  // and an issue assigned to 3 passes, with true unassigned issues alone pass and one assigned to
  // 7 is refused. With a filled list, one shared assignee is enough: [7] accepts an issue assigned
  // to 3 and 7. The flag then adds unassigned issues to those accepted by the list.
  const Case cases[] = {
      {"no rule, unassigned", assigneeFilter({}, false), {}, true},
      {"no rule, assigned", assigneeFilter({}, false), {3}, true},
      {"unassigned only, unassigned", assigneeFilter({}, true), {}, true},
      {"unassigned only, assigned", assigneeFilter({}, true), {7}, false},
      {"[7], unassigned", assigneeFilter({7}, false), {}, false},
      {"[7], assigned 3 and 7", assigneeFilter({7}, false), {3, 7}, true},
      {"[7], assigned 3", assigneeFilter({7}, false), {3}, false},
      {"[7] or unassigned, unassigned", assigneeFilter({7}, true), {}, true},
      {"[7] or unassigned, assigned 7", assigneeFilter({7}, true), {7}, true},
      {"[7] or unassigned, assigned 3", assigneeFilter({7}, true), {3}, false},
      // Lists given out of order are searched by bisection after sorting.
      {"unsorted [9 1 7 7], assigned 7", assigneeFilter({9, 1, 7, 7}, false), {7}, true},
      {"unsorted [9 1 7 7], assigned 1", assigneeFilter({9, 1, 7, 7}, false), {1}, true},
      {"unsorted [9 1 7 7], assigned 5", assigneeFilter({9, 1, 7, 7}, false), {5}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Creator 1 and room 1 are arbitrary, since these filters have no user or room list.
    EXPECT_EQ(c.filter.matches(1, 1, issue(c.issueAssignees)), c.matches);
  }
}

TEST(IssueChartFilterTest, EveryOtherListAcceptsOnlyItsValues) {
  // Unsorted on purpose: every list is searched by bisection.
  const IssueChartFilter filter({30, 10, 20}, {300, 100}, {}, {IssueType::Bug, IssueType::Task},
                                {IssueStatus::Done, IssueStatus::Backlog},
                                {TextMessagePriority::Low, TextMessagePriority::Blocker}, false);
  const TextMessageProperties good =
      issue({}, IssueType::Bug, IssueStatus::Backlog, TextMessagePriority::Blocker);
  struct Case {
    const char *name;
    qint64 creator;
    qint64 room;
    TextMessageProperties properties;
    bool matches;
  };
  // Each refused case breaks a single condition and keeps the rest acceptable, so a check that was
  // skipped shows up by name. For example, room 200 lies between the listed 100 and 300, while
  // creator 10 and the properties are fine.
  const Case cases[] = {
      {"all listed", 10, 300, good, true},
      {"creator 30", 30, 100, good, true},
      {"creator not listed", 40, 100, good, false},
      {"room not listed", 10, 200, good, false},
      {"type not listed", 10, 100,
       issue({}, IssueType::Epic, IssueStatus::Backlog, TextMessagePriority::Blocker), false},
      {"status not listed", 10, 100,
       issue({}, IssueType::Task, IssueStatus::ToDo, TextMessagePriority::Low), false},
      {"priority not listed", 10, 100,
       issue({}, IssueType::Task, IssueStatus::Done, TextMessagePriority::High), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(filter.matches(c.creator, c.room, c.properties), c.matches);
  }
  // A default-built filter has no rule at all, so a creator and room that appear in no list still
  // pass.
  EXPECT_TRUE(IssueChartFilter().matches(5, 6, good));
}

TEST(IssueChartFilterTest, SameIdsInAnotherOrderAreOneCacheKey) {
  // The two filters hold the same values after sorting and dropping repeats: assignees {7, 5, 7}
  // become {5, 7}, and b's users {1, 2, 3, 3} become {1, 2, 3}.
  const IssueChartFilter a({3, 1, 2}, {20, 10}, {7, 5, 7}, {3, 1}, {5, 1, 1}, {4, 0}, true);
  const IssueChartFilter b({1, 2, 3, 3}, {10, 20}, {5, 7}, {1, 3}, {1, 5}, {0, 4}, true);
  EXPECT_EQ(a, b);
  // QHash needs equal keys to have equal hashes; otherwise b would miss the entry stored under a.
  // The seeded qHash must agree as well.
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(qHash(a, 17), qHash(b, 17));
  EXPECT_EQ(a.userIds(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(a.assigneeUserIds(), (QList<qint64>{5, 7}));

  // The flag belongs to the key: the same ids with and without unassigned issues select different
  // charts.
  const IssueChartFilter withoutFlag({1, 2, 3}, {10, 20}, {5, 7}, {1, 3}, {1, 5}, {0, 4}, false);
  EXPECT_NE(a, withoutFlag);

  QHash<IssueChartFilter, int> cache;
  cache.insert(a, 1);
  cache.insert(b, 2);
  cache.insert(withoutFlag, 3);
  // Inserting b overwrites the value stored under a, so two entries remain and looking up a gives
  // 2.
  EXPECT_EQ(cache.size(), 2);
  EXPECT_EQ(cache.value(a), 2);
}

TEST(IssueChartTest, DefaultIsEmptyAndEqualityComparesEveryMember) {
  const IssueChart empty;
  EXPECT_TRUE(empty.textMessageIdsByIssueStatus().isEmpty());
  EXPECT_TRUE(empty.roomIds().isEmpty());
  // The message ids go in as 5, 4 and come back as 4, 5, so charts compare equal whatever order
  // their ids were given in.
  const IssueChart chart({{IssueStatus::Done, FlatSet<qint64>(QList<qint64>{5, 4})}}, {1}, {2},
                         {3, 4});
  EXPECT_EQ(chart.textMessageIdsByIssueStatus().value(IssueStatus::Done).list(),
            (QList<qint64>{4, 5}));
  EXPECT_EQ(chart, IssueChart({{IssueStatus::Done, FlatSet<qint64>(QList<qint64>{4, 5})}}, {1}, {2},
                              {3, 4}));
  // The last list alone differs here, {3} against {3, 4}, which shows that it takes part in the
  // comparison.
  EXPECT_NE(chart,
            IssueChart({{IssueStatus::Done, FlatSet<qint64>(QList<qint64>{4, 5})}}, {1}, {2}, {3}));
  EXPECT_NE(chart, empty);
}

TEST(IssueChartFilterTest, ChartsAndFiltersWithEmptiedListsEqualNeverFilledOnes) {
  const QList<qint64> ids = emptied<qint64>();
  // Compared in both directions, so the emptied lists stand once on the left and once on the right
  // of the operator.
  EXPECT_EQ(IssueChart({}, ids, ids, ids), IssueChart());
  EXPECT_EQ(IssueChart(), IssueChart({}, ids, ids, ids));
  const QList<qint8> codes = emptied<qint8>();
  EXPECT_EQ(IssueChartFilter(ids, ids, ids, codes, codes, codes, false), IssueChartFilter());
}

}  // namespace
