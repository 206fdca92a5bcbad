/*
 * Pins how text message properties and their parts (read timestamps, date with duration, user
 * reactions) are stored, read back, compared and printed. Bytes are compared with written-out hex
 * as well as round-tripped, because a round trip alone would miss a layout change made in both
 * writer and reader. Reading is lenient: a bad member falls back to its default while its
 * neighbours are kept, and LogCapture shows which cases leave a log line. The reaction tests also
 * cover the rules of setReaction, whose result depends on earlier calls and on the UTC clock.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "ArgList.h"
#include "ArgMap.h"
#include "HexBytes.h"
#include "LogCapture.h"
#include "TextMessageProperties.h"
#include "UtcClock.h"

namespace {

using test_support::LogCapture;

// Keys, as the BLOB's ArgList of (Int16 key, ByteArray value) pairs holds them.
QList<qint16> keysOf(const QByteArray &blob) {
  // Reading the map's bytes as a plain list shows the stored key order, which a lookup by key
  // would hide. The step of two skips the values. The checks are EXPECT because gtest's ASSERT
  // macros need a function returning void.
  ArgList args;
  EXPECT_TRUE(ArgList::fromByteArray(blob, &args));
  QList<qint16> keys;
  for (qsizetype i = 0; i < args.count(); i += 2) {
    qint16 key = 0;
    EXPECT_TRUE(args.getInt16(i, &key));
    keys.append(key);
  }
  return keys;
}

// The users of each group in entry order, or ascending when sorted is set (entries of one
// millisecond may stand in either order).
QList<QList<qint64>> usersByGroup(const TextMessageUserReactions &reactions, bool sorted = true) {
  // Sorting touches the users inside a group and leaves the order of the groups alone, so callers
  // can still test which group comes first.
  QList<QList<qint64>> result;
  for (const TextMessageUserReactionGroup &group : reactions.groups()) {
    QList<qint64> users;
    for (const TextMessageUserReaction &entry : group.entries()) {
      users.append(entry.userId());
    }
    if (sorted) {
      std::sort(users.begin(), users.end());
    }
    result.append(users);
  }
  return result;
}

// The texts keep the order of the groups, which is what the tests on group ranking compare.
QStringList textsOf(const TextMessageUserReactions &reactions) {
  QStringList texts;
  for (const TextMessageUserReactionGroup &group : reactions.groups()) {
    texts.append(group.reactionUnicodeText());
  }
  return texts;
}

TEST(TextMessagePropertiesTest, DefaultsWriteEveryKeyInOrderAndReadBackEqual) {
  const TextMessageProperties defaults;
  // Computed independently from the ArgMap layout: nine (Int16 key, ByteArray) pairs.
  const QByteArray expected = hex(
      "0401001802000000020304020018090000000800000000000000000403001805000000180000000004040018"
      "020000000201040500180200000002010406001805000000120000000004070018050000001800000000040800"
      "180900000008ffffffffffffffff04090018050000001800000000");
  const QByteArray blob = defaults.toByteArray();
  EXPECT_EQ(blob, expected);
  EXPECT_EQ(keysOf(blob), (QList<qint16>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  const TextMessageProperties read = TextMessageProperties::fromByteArray(blob);
  EXPECT_TRUE(read == defaults);
  // A message that replies to nothing holds -1 here, and that value is written under key 8 like
  // any other.
  EXPECT_EQ(read.repliedToTextMessageId(), -1);
  EXPECT_EQ(read.priority(), TextMessagePriority::Normal);
  EXPECT_EQ(read.issueType(), IssueType::Task);
  EXPECT_EQ(read.issueStatus(), IssueStatus::Backlog);
  EXPECT_TRUE(read.dateTimeDuration().isNull());

  EXPECT_TRUE(TextMessageProperties::fromByteArray(QByteArray()) == defaults);
  EXPECT_TRUE(TextMessageProperties::fromByteArray("not an arg map") == defaults);
}

// Defaults share their data: a change to one of them must reach no other.
TEST(TextMessagePropertiesTest, ChangingADefaultLeavesTheOtherDefaultsAlone) {
  // Taken before anything is changed: if a change leaked into the shared defaults, bytes taken
  // later would carry it too and the comparison would prove nothing.
  const QByteArray defaultBytes = TextMessageProperties().toByteArray();
  const TextMessageProperties untouched;
  const TextMessageProperties readFromNothing = TextMessageProperties::fromByteArray(QByteArray());
  TextMessageProperties changed;
  changed.setPriority(TextMessagePriority::High);
  TextMessageProperties stamped = TextMessageProperties::fromByteArray(QByteArray());
  // The second way to change a value: the accessor has to separate this object's data from the
  // shared defaults before the caller writes through it.
  stamped.mutableTextMessageReadTimestamps().setReadTimestamp(7, 1000);
  EXPECT_EQ(changed.priority(), TextMessagePriority::High);
  EXPECT_EQ(stamped.textMessageReadTimestamps().userIds(), QList<qint64>{7});
  for (const TextMessageProperties &properties :
       {untouched, readFromNothing, TextMessageProperties()}) {
    EXPECT_EQ(properties.toByteArray(), defaultBytes);
  }
  EXPECT_FALSE(changed == untouched);
  EXPECT_FALSE(stamped == readFromNothing);
}

TEST(TextMessagePropertiesTest, AnEmptiedAssigneeListEqualsANeverFilledOne) {
  QList<qint64> assignees{5};
  assignees.removeLast();  // empty, but still holding its block
  TextMessageProperties unassigned;
  unassigned.setIssueAssignees(assignees);
  // Equality must go by the list's contents and not by whether it holds memory. Both directions
  // are checked because the operands play different roles in the comparison.
  EXPECT_TRUE(unassigned == TextMessageProperties());
  EXPECT_TRUE(TextMessageProperties() == unassigned);
}

TEST(TextMessagePropertiesTest, EveryMemberRoundTrips) {
  TextMessageProperties properties;
  properties.setPriority(TextMessagePriority::Blocker);
  properties.setLastEditedUtcMillis(1700000000123);
  // User 9 is set before user 5, yet the ids are expected back as {5, 9}: the order of the calls
  // does not survive.
  properties.mutableTextMessageReadTimestamps().setReadTimestamp(9, 20);
  properties.mutableTextMessageReadTimestamps().setReadTimestamp(5, 10);
  properties.setIssueType(IssueType::MergeRequest);
  properties.setIssueStatus(IssueStatus::Declined);
  properties.setIssueAssignees({3, 7});
  properties.setDateTimeDuration(DateTimeDuration(1700000000000, 3600000));
  properties.setRepliedToTextMessageId(42);
  properties.mutableUserReactions().setReaction(4, QStringLiteral("A"));

  const QByteArray blob = properties.toByteArray();
  EXPECT_EQ(keysOf(blob), (QList<qint16>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const TextMessageProperties read = TextMessageProperties::fromByteArray(blob);
  EXPECT_TRUE(read == properties);
  EXPECT_EQ(read.toByteArray(), blob);
  EXPECT_FALSE(read == TextMessageProperties());
  // This reader takes the bytes of the whole properties object, not those of the timestamps alone,
  // and must agree with the full read.
  EXPECT_EQ(TextMessageProperties::readTimestampsFromByteArray(blob).userIds(),
            (QList<qint64>{5, 9}));
}

TEST(TextMessagePropertiesTest, LenientReading) {
  ArgMap map;
  // Reading sorts the assignees and drops repeats, so {7, 3, 7} becomes {3, 7}.
  map.insertInt64List(6, {7, 3, 7});
  map.insertInt32(1, 0);  // another item type: the default priority
  map.insertInt8(5, 6);   // not an issue status: Backlog, with a log line
  // A good value beside the bad ones: 3 reads as Bug, so a bad neighbour does not reset it.
  map.insertInt8(4, 3);
  map.insertInt64(100, 5);  // unknown keys are ignored
  LogCapture capture;
  const TextMessageProperties read = TextMessageProperties::fromByteArray(map.toByteArray());
  EXPECT_EQ(read.issueAssignees(), (QList<qint64>{3, 7}));
  EXPECT_EQ(read.priority(), TextMessagePriority::Normal);
  EXPECT_EQ(read.issueStatus(), IssueStatus::Backlog);
  EXPECT_EQ(read.issueType(), IssueType::Bug);
  EXPECT_EQ(read.repliedToTextMessageId(), -1);
  // One line in total: the wrong item type at key 1, the unknown key 100 and the absent keys are
  // passed over silently, and just the status value 6 is reported.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: 6")});

  EXPECT_TRUE(TextMessageProperties::readTimestampsFromByteArray("garbage").isEmpty());
}

TEST(TextMessagePropertiesTest, BadReactionsAreDroppedButTheOtherMembersKept) {
  // The list announces one group and gives its text but no entry count, so the reactions cannot be
  // read. Just key 9 falls back to empty; the reply id 77 under key 8 stays.
  ArgList reactions;
  reactions.addInt32(1);
  reactions.addString(QStringLiteral("A"));
  ArgMap map;
  map.insertInt64(8, 77);
  map.insertByteArray(9, reactions.toByteArray());
  LogCapture capture;
  const TextMessageProperties read = TextMessageProperties::fromByteArray(map.toByteArray());
  EXPECT_TRUE(read.userReactions().isEmpty());
  EXPECT_EQ(read.repliedToTextMessageId(), 77);
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
}

TEST(TextMessagePropertiesTest, TextForm) {
  EXPECT_EQ(
      TextMessageProperties().toString(),
      QStringLiteral("TextMessageProperties[m_priority.name()=Normal, m_lastEditedUtcMillis=0, "
                     "m_textMessageReadTimestamps=TextMessageReadTimestamps[], "
                     "m_issueType.name()=Task, m_issueStatus.name()=Backlog, "
                     "m_issueAssignees={}, "
                     "m_dateTimeDuration.toDebugString()=DateTimeDuration[Null], "
                     "m_repliedToTextMessageId=-1]"));
  TextMessageProperties properties;
  properties.setIssueAssignees({3, 7, 12});
  properties.mutableUserReactions().setReaction(1, QStringLiteral("A"));
  const QString text = properties.toString();
  // The separators on both sides are part of the searched text, so a longer or shorter list would
  // not match.
  EXPECT_TRUE(text.contains(QStringLiteral(", m_issueAssignees={3,7,12}, "))) << qPrintable(text);
  // Reactions are left out of the text form even when there are some.
  EXPECT_FALSE(text.contains(QStringLiteral("Reaction"))) << qPrintable(text);
}

TEST(TextMessageReadTimestampsTest, RawForm) {
  TextMessageReadTimestamps timestamps;
  timestamps.setReadTimestamp(9, 20);
  timestamps.setReadTimestamp(5, 10);
  // An entry is 16 bytes, user id then read time, both as little-endian 64-bit numbers: 10 is 0a
  // and 20 is 14. Entries go by ascending user id although 9 was set first. There is no leading
  // count, which is why an empty object gives no bytes.
  const QByteArray twoEntries =
      hex("05000000000000000a00000000000000"
          "09000000000000001400000000000000");
  EXPECT_EQ(timestamps.toByteArray(), twoEntries);
  EXPECT_EQ(timestamps.toString(), QStringLiteral("TextMessageReadTimestamps[5:10, 9:20]"));
  EXPECT_TRUE(TextMessageReadTimestamps().toByteArray().isEmpty());

  struct Case {
    const char *name;
    QByteArray bytes;
    QList<qint64> userIds;
  };
  // 15 bytes is one short of an entry and gives nothing. 40 bytes is two entries plus 8 spare
  // bytes, which are ignored. The last row appends a third entry for user 5 with time 0x63, or 99,
  // which replaces the earlier 10.
  const Case cases[] = {
      {"empty", QByteArray(), {}},
      {"15 bytes", twoEntries.left(15), {}},
      {"40 bytes", twoEntries + QByteArray(8, '\x01'), {5, 9}},
      {"later entry of a user wins",
       twoEntries + twoEntries.left(8) + hex("6300000000000000"),
       {5, 9}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextMessageReadTimestamps::fromByteArray(c.bytes).userIds(), c.userIds);
  }
  // Index 3 is the row with the repeated user, so rows added before it would need this index
  // changed.
  EXPECT_EQ(
      TextMessageReadTimestamps::fromByteArray(cases[3].bytes).userIdToReadUtcMillis().value(5),
      99);

  timestamps.setReadTimestamp(5, 30);
  EXPECT_EQ(timestamps.toString(), QStringLiteral("TextMessageReadTimestamps[5:30, 9:20]"));
}

TEST(DateTimeDurationTest, BytesAndWrongLengths) {
  // The bytes of the first number all differ, so a wrong byte order would show; -1 checks that the
  // sign survives.
  const DateTimeDuration value(0x0102030405060708, -1);
  const QByteArray bytes = value.toByteArray();
  EXPECT_EQ(bytes, hex("0807060504030201ffffffffffffffff"));
  EXPECT_TRUE(DateTimeDuration::fromByteArray(bytes) == value);
  EXPECT_TRUE(DateTimeDuration().toByteArray().isEmpty());
  EXPECT_TRUE(DateTimeDuration::fromByteArray(QByteArray()).isNull());
  // Zero is a real time and a real duration. Null is a separate state, stored as no bytes at all,
  // and must not compare equal to it.
  EXPECT_FALSE(DateTimeDuration(0, 0).isNull());
  EXPECT_FALSE(DateTimeDuration(0, 0) == DateTimeDuration());

  // The full form is 16 bytes, so these are one below, one above and far off. The bytes are zeros,
  // which at the right length would be a valid value, so the null result comes from the length
  // alone.
  for (const int length : {15, 17, 1}) {
    SCOPED_TRACE(length);
    LogCapture capture;
    EXPECT_TRUE(DateTimeDuration::fromByteArray(QByteArray(length, '\0')).isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Wrong serializedForm.length() %1").arg(length)});
  }
}

// Sets a fixed time zone for one test and puts the previous one back.
class FixedTimeZone {
 public:
  // The old value is read in the initializers, before the body overwrites it. tzset makes the C
  // library take up the new TZ. The environment belongs to the whole process, so no other thread
  // should format local times while this object lives.
  explicit FixedTimeZone(const char *zone)
      : m_previous(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  // TZ has to be restored before tzset runs, or the library would keep the test's zone for later
  // tests.
  ~FixedTimeZone() {
    if (m_hadZone) {
      qputenv("TZ", m_previous);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

 private:
  QByteArray m_previous;
  // Needed because qgetenv gives an empty array both for an unset and for an empty TZ, and those
  // two must be restored differently.
  bool m_hadZone;
};

TEST(DateTimeDurationTest, DebugTextShowsLocalTime) {
  // POSIX zone strings count hours west of UTC as positive, hence the minus sign. The time is
  // 22:13:20 on 14 November in UTC, so two hours more also moves the date, and a text in UTC could
  // not pass.
  FixedTimeZone zone("EET-2");  // two hours east of UTC, no daylight saving
  EXPECT_EQ(DateTimeDuration(1700000000000, 5400000).toDebugString(),
            QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=1700000000000 "
                           "(Wed Nov 15 00:13:20 2023), m_durationMillis=5400000]"));
  EXPECT_EQ(DateTimeDuration().toDebugString(), QStringLiteral("DateTimeDuration[Null]"));
}

TEST(TextMessageUserReactionsTest, ScriptedSetReaction) {
  const QString a = QStringLiteral("A");
  const QString b = QStringLiteral("B");
  // One object runs through the whole script, so each step builds on the state left by the steps
  // before it.
  TextMessageUserReactions reactions;

  reactions.setReaction(4, a);
  EXPECT_EQ(textsOf(reactions), QStringList{a});
  EXPECT_EQ(usersByGroup(reactions), (QList<QList<qint64>>{{4}}));

  reactions.setReaction(4, a);  // the same text again withdraws it
  EXPECT_TRUE(reactions.isEmpty());

  reactions.setReaction(4, a);
  reactions.setReaction(4, b);  // moves the user; the emptied group goes
  EXPECT_EQ(textsOf(reactions), QStringList{b});
  EXPECT_EQ(usersByGroup(reactions), (QList<QList<qint64>>{{4}}));

  // A null text withdraws whatever reaction the user has, without naming it.
  reactions.setReaction(4, QString());
  EXPECT_TRUE(reactions.isEmpty());

  reactions.setReaction(1, a);
  reactions.setReaction(2, a);
  reactions.setReaction(3, b);
  EXPECT_EQ(textsOf(reactions), (QStringList{a, b}));
  EXPECT_EQ(usersByGroup(reactions), (QList<QList<qint64>>{{1, 2}, {3}}));

  reactions.setReaction(4, b);
  reactions.setReaction(5, b);
  // B now has three users against two for A, so it moves to the front: larger groups come first.
  EXPECT_EQ(textsOf(reactions), (QStringList{b, a}));
  EXPECT_EQ(usersByGroup(reactions), (QList<QList<qint64>>{{3, 4, 5}, {1, 2}}));
  for (const TextMessageUserReactionGroup &group : reactions.groups()) {
    for (qsizetype i = 1; i < group.size(); ++i) {
      // Equal times are allowed because the real clock runs here and several calls can fall in one
      // millisecond.
      EXPECT_LE(group.entry(i - 1).reactedUtcMillis(), group.entry(i).reactedUtcMillis());
    }
  }

  // The three calls that follow must change nothing: a negative user id is refused, and user 9 has
  // no reaction that a null or an empty text could withdraw.
  const TextMessageUserReactions before = reactions;
  reactions.setReaction(-1, a);
  reactions.setReaction(9, QString());
  reactions.setReaction(9, QStringLiteral(""));
  EXPECT_TRUE(reactions == before);

  // User 5 moves from B to A: A comes first again.
  reactions.setReaction(5, a);
  EXPECT_EQ(textsOf(reactions), (QStringList{a, b}));
  EXPECT_EQ(usersByGroup(reactions), (QList<QList<qint64>>{{1, 2, 5}, {3, 4}}));

  // Two groups of two: the order of the groups is not fixed, only what each holds.
  reactions.setReaction(1, QString());
  const QStringList texts = textsOf(reactions);
  EXPECT_EQ(QSet<QString>(texts.cbegin(), texts.cend()), (QSet<QString>{a, b}));
  for (const TextMessageUserReactionGroup &group : reactions.groups()) {
    // Wrapping the group alone lets usersByGroup serve for it, and first() is then the users of
    // that group.
    const TextMessageUserReactions single({group});
    const QList<qint64> expected =
        group.reactionUnicodeText() == a ? QList<qint64>{2, 5} : QList<qint64>{3, 4};
    EXPECT_EQ(usersByGroup(single).first(), expected);
  }
}

TEST(TextMessageUserReactionsTest, EntriesCarryTheClocksTimeInTimeOrder) {
  // setReaction takes no time argument; the entry's time comes from this clock, which makes the
  // expected values exact.
  FixedUtcClock clock(1700000000000);
  TextMessageUserReactions reactions;
  reactions.setReaction(1, QStringLiteral("A"));
  clock.set(1700000000009);
  reactions.setReaction(2, QStringLiteral("A"));
  clock.set(1700000000005);  // set back: the entry still goes by its time
  reactions.setReaction(3, QStringLiteral("A"));

  // ASSERT rather than EXPECT, because reading group 0 below is not allowed on an empty list.
  ASSERT_EQ(reactions.size(), 1);
  QList<QPair<qint64, qint64>> entries;
  for (const TextMessageUserReaction &entry : reactions.groups().at(0).entries()) {
    entries.append({entry.userId(), entry.reactedUtcMillis()});
  }
  // Ordered by time and not by call: user 3 reacted last, but its time ending in 5 falls between
  // those ending in 0 and 9.
  EXPECT_EQ(entries, (QList<QPair<qint64, qint64>>{
                         {1, 1700000000000}, {3, 1700000000005}, {2, 1700000000009}}));
}

TEST(TextMessageUserReactionsTest, BytesRoundTrip) {
  EXPECT_TRUE(TextMessageUserReactions().toByteArray().isEmpty());
  // A character outside the 16-bit range takes two units in a QString but four bytes in the stored
  // UTF-8, and the stored length counts bytes.
  const QString thumbsUp = QStringLiteral("\U0001F44D");
  const TextMessageUserReactions reactions({
      TextMessageUserReactionGroup(
          {TextMessageUserReaction(thumbsUp, 1, 10), TextMessageUserReaction(thumbsUp, 2, 20)}),
      TextMessageUserReactionGroup({TextMessageUserReaction(QStringLiteral("B"), 3, 30)}),
  });
  const QByteArray bytes = reactions.toByteArray();
  // The layout is the group count, then for each group its text, its entry count and one user and
  // time pair per entry. The text stands once per group, not once per entry.
  EXPECT_EQ(bytes, hex("0602000000"
                       "1a04000000f09f918d"
                       "0602000000"
                       "080100000000000000"
                       "080a00000000000000"
                       "080200000000000000"
                       "081400000000000000"
                       "1a0100000042"
                       "0601000000"
                       "080300000000000000"
                       "081e00000000000000"));
  EXPECT_TRUE(TextMessageUserReactions::fromByteArray(bytes) == reactions);
}

TEST(TextMessageUserReactionsTest, ReadingIsTakenAsItStands) {
  // The first group announces three entries: (7, 300), (-2, 100) and (8, 200). Dropping the
  // negative user and sorting by time leaves users 8, 7. The dropped pair still counts towards the
  // three, so the next group's text is found in its place.
  ArgList args;
  args.addInt32(3);
  args.addString(QStringLiteral("A"));
  args.addInt32(3);
  args.addInt64(7);  // sorted after the later times below
  args.addInt64(300);
  args.addInt64(-2);  // a negative user: dropped
  args.addInt64(100);
  args.addInt64(8);
  args.addInt64(200);
  args.addString(QStringLiteral("B"));
  args.addInt32(-4);  // reads nothing; the empty group is still kept
  args.addString(QStringLiteral("A"));
  args.addInt32(1);  // a second group of A is not merged
  args.addInt64(9);
  args.addInt64(50);
  args.addInt64(12345);  // after the last group: ignored

  LogCapture capture;
  const TextMessageUserReactions read = TextMessageUserReactions::fromByteArray(args.toByteArray());
  EXPECT_TRUE(capture.isEmpty());
  // Sorting by user is switched off because the time order within the group is the point here;
  // sorted ids would give {7, 8}.
  EXPECT_EQ(usersByGroup(read, false), (QList<QList<qint64>>{{8, 7}, {}, {9}}));
  EXPECT_EQ(read.groups().at(0).entry(0).reactionUnicodeText(), QStringLiteral("A"));
  // Asking an empty group for its entry 0 gives the default reaction, whose user id is -1, instead
  // of reading out of range.
  EXPECT_TRUE(read.groups().at(1).entry(0) == TextMessageUserReaction::defaultReaction());
  EXPECT_EQ(read.groups().at(1).entry(0).userId(), -1);
}

TEST(TextMessageUserReactionsTest, UnreadableBytesGiveEmptyReactionsAndOneLogLine) {
  // The group count is at index 0, the first group takes 1 to 5 with the text "B" already at 5, so
  // the missing entry count is index 6. The complete group of A is dropped as well: the read gives
  // the whole or nothing.
  ArgList missingEntryCount;
  missingEntryCount.addInt32(2);
  missingEntryCount.addString(QStringLiteral("A"));
  missingEntryCount.addInt32(1);
  missingEntryCount.addInt64(4);
  missingEntryCount.addInt64(100);
  missingEntryCount.addString(QStringLiteral("B"));

  struct Case {
    const char *name;
    QByteArray bytes;
    QString log;
  };
  const Case cases[] = {
      {"second group lacks its entry count", missingEntryCount.toByteArray(),
       QStringLiteral("Cannot read qint32 by index 6")},
      // A huge declared group count with nothing behind it: the loop ends at the first failed
      // read and nothing is reserved for it.
      {"group count 0x7FFFFFFF", hex("06ffffff7f"),
       QStringLiteral("Cannot read QString by index 1")},
      {"entry count 0x7FFFFFFF",
       hex("0601000000"
           "1a0100000041"
           "06ffffff7f"),
       QStringLiteral("Cannot read qint64 by index 3")},
      {"no typed value list", hex("ff"), QStringLiteral("Cannot create ArgList from QByteArray")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_TRUE(TextMessageUserReactions::fromByteArray(c.bytes).isEmpty());
    // Comparing the whole list also proves that reading stops at the first failure; going on would
    // add more lines.
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{c.log});
  }
}

TEST(TextMessageUserReactionTest, Equality) {
  const TextMessageUserReaction entry(QStringLiteral("A"), 4, 10);
  EXPECT_TRUE(entry == TextMessageUserReaction(QStringLiteral("A"), 4, 10));
  EXPECT_FALSE(entry == TextMessageUserReaction(QStringLiteral("A"), 4, 11));
  EXPECT_FALSE(entry == TextMessageUserReaction());
  // A null text or a negative user id makes a reaction null, and null reactions compare equal
  // whatever their other values are, here user 4 and time 10 against the defaults.
  EXPECT_TRUE(TextMessageUserReaction(QString(), 4, 10) == TextMessageUserReaction());
  EXPECT_TRUE(TextMessageUserReaction(QStringLiteral("A"), -3, 10).isNull());
  EXPECT_TRUE(TextMessageUserReactionGroup().reactionUnicodeText().isNull());
}

}  // namespace
