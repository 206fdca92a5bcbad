/*
 * Exercises three value types: single messages, the set that holds them in ascending id order, and
 * the id range. Most messages come from one helper with fixed values, so a test changes only the
 * part it is about and compares the result with an untouched copy. Sets are checked by reducing
 * them to ids in iteration order. The test for marking a message as read also pins the clock,
 * because the stamp is taken from the current time.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "EntityIdRange.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "UtcClock.h"

namespace {

// The defaults are user 7, room 3, no parent, created at 1000 and modified at 2000.
// InequalityLooksAtEveryMember repeats these values by hand, so a change here must be made there
// too.
TextMessage message(qint64 id, const QString &text = QStringLiteral("hello"), qint64 parentId = 0) {
  return TextMessage(id, 7, 3, parentId, TextMessageType::Regular, TextMarkupType::TextMarkdown,
                     text, TextMessageProperties(), 1000, 2000);
}

// Nothing is sorted here: the ids come out in the order the set iterates, so comparing the list
// checks order and uniqueness together.
QList<qint64> idsOf(const TextMessageSet &set) {
  QList<qint64> ids;
  for (const TextMessage &textMessage : set) {
    ids.append(textMessage.textMessageId());
  }
  return ids;
}

TEST(TextMessageTest, NullMessage) {
  const TextMessage null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.textMessageId(), 0);
  EXPECT_EQ(null.textMessageType(), TextMessageType::Regular);
  EXPECT_EQ(null.textMarkupType(), TextMarkupType::TextPlain);
  EXPECT_TRUE(null.text().isNull());
  EXPECT_TRUE(null.properties() == TextMessageProperties());
  EXPECT_EQ(null.toString(), QStringLiteral("TextMessage[Null]"));
  EXPECT_FALSE(null != TextMessage());
  // Id 0 alone does not make a message null: one built from explicit values is not null, although
  // the null message reports id 0 as well.
  EXPECT_FALSE(message(0).isNull());
}

TEST(TextMessageTest, ParentAndIds) {
  // Only a positive parent id counts as a parent, so 0 and -5 both mean a message that starts no
  // reply, while 1 is already enough.
  struct Case {
    qint64 parentId;
    bool hasParent;
  };
  for (const Case c : {Case{0, false}, Case{-5, false}, Case{1, true}}) {
    SCOPED_TRACE(c.parentId);
    EXPECT_EQ(message(10, QStringLiteral("x"), c.parentId).hasParentTextMessage(), c.hasParent);
  }
  EXPECT_FALSE(isValidEntityId(0));
  EXPECT_TRUE(isValidEntityId(1));

  const TextMessage original = message(10);
  TextMessage edited = original;
  edited.setText(QStringLiteral("changed"));
  edited.setTextMessageType(TextMessageType::Issue);
  edited.mutableProperties().setPriority(TextMessagePriority::High);
  // Text, type and properties have all changed by now, yet the ids still match; only the
  // inequality operator sees those edits.
  EXPECT_TRUE(edited.hasSameIds(original));
  EXPECT_TRUE(edited != original);
  EXPECT_EQ(original.text(), QStringLiteral("hello"));  // the copy detached
  // The parent id belongs to the compared ids: both messages have id 10, but the parents are 4 and
  // 0.
  EXPECT_FALSE(message(10, QStringLiteral("x"), 4).hasSameIds(original));
}

// Each variant departs from the base in one member, so a member left out of the comparison makes
// exactly its own variant fail.
TEST(TextMessageTest, InequalityLooksAtEveryMember) {
  const TextMessage base = message(10);
  TextMessage readTimes = base;
  // This write goes two levels deep, into the read times inside the properties. The base must not
  // change with it, or the two would compare equal below.
  readTimes.mutableProperties().mutableTextMessageReadTimestamps().setReadTimestamp(5, 1);
  TextMessage markup = base;
  markup.setTextMarkupType(TextMarkupType::TextHtml);
  TextMessage modified = base;
  modified.setLastModifiedUtcMillis(2001);
  // The creation time is varied through the full constructor: 1001 here against 1000 from the
  // helper, everything else the same.
  const TextMessage created(10, 7, 3, 0, TextMessageType::Regular, TextMarkupType::TextMarkdown,
                            QStringLiteral("hello"), TextMessageProperties(), 1001, 2000);
  for (const TextMessage &other : {readTimes, markup, modified, created, message(11)}) {
    SCOPED_TRACE(other.toString().toStdString());
    EXPECT_TRUE(base != other);
  }
  // A message built separately from the same values is equal, so the comparison goes by content
  // and not by shared storage.
  EXPECT_FALSE(base != message(10));
}

TEST(TextMessageTest, MarkAsReadByStampsOneTimeTwice) {
  TextMessage textMessage = message(10);
  textMessage.mutableProperties().mutableTextMessageReadTimestamps().setReadTimestamp(7, 5);
  textMessage.mutableProperties().mutableTextMessageReadTimestamps().setReadTimestamp(8, 6);
  // Taken before the call so that the last check can show that stamping one message leaves its
  // earlier copy at the old read time, 5.
  const TextMessage before = textMessage;
  // Must be in place before markAsReadBy runs, since both the read time and the modification time
  // are expected to equal this value.
  const FixedUtcClock clock(1700000000000);
  textMessage.markAsReadBy(7);
  const QMap<qint64, qint64> &readTimes =
      textMessage.properties().textMessageReadTimestamps().userIdToReadUtcMillis();
  // User 7 already had an entry, so the stamp overwrites 5 instead of adding a third pair; user 8
  // keeps 6.
  EXPECT_EQ(readTimes.size(), 2);
  EXPECT_EQ(readTimes.value(7), 1700000000000);
  EXPECT_EQ(textMessage.lastModifiedUtcMillis(), 1700000000000);
  EXPECT_EQ(readTimes.value(8), 6);
  EXPECT_EQ(before.properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(7), 5);
}

TEST(TextMessageTest, TextForm) {
  TextMessageProperties properties;
  properties.setIssueAssignees({4});
  const TextMessage textMessage(10, 7, 3, 0, TextMessageType::Issue, TextMarkupType::TextPlain,
                                QStringLiteral("a, b"), properties, 1000, 2000);
  // The text is written as it is, without quotes or escapes, so its own comma looks like a
  // separator. The form is for reading, not for parsing back.
  EXPECT_EQ(textMessage.toString(),
            QStringLiteral("TextMessage[m_textMessageId=10, m_userId=7, m_roomId=3, "
                           "m_parentTextMessageId=0, m_textMessageType.name()=Issue, "
                           "m_textMarkupType.name()=TextPlain, m_text=a, b, m_properties=") +
                properties.toString() +
                QStringLiteral(", m_createdUtcMillis=1000, m_lastModifiedUtcMillis=2000]"));
}

TEST(TextMessageSetTest, KeepsAscendingIdsOnePerId) {
  struct Case {
    const char *name;
    QList<qint64> insertedIds;
    QList<qint64> expectedIds;
  };
  const Case cases[] = {
      {"ascending", {1, 2, 3}, {1, 2, 3}},
      {"descending", {9, 5, 1}, {1, 5, 9}},
      {"repeat in the middle", {5, 3, 9, 3}, {3, 5, 9}},
      {"repeat at the end", {1, 4, 4}, {1, 4}},
      {"negative and zero", {0, -2, 7}, {-2, 0, 7}},
  };
  // Both ways of building a set must agree. For 5, 3, 9, 3 the 3 goes in front of the 5, the 9 to
  // the end, and the second 3 adds nothing, which leaves 3, 5, 9.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TextMessageSet inserted;
    QList<TextMessage> list;
    for (qsizetype i = 0; i < c.insertedIds.size(); ++i) {
      // The insertion index becomes the text, so two messages with a repeated id still differ in
      // content.
      const TextMessage textMessage = message(c.insertedIds.at(i), QString::number(i));
      inserted.insert(textMessage);
      list.append(textMessage);
    }
    EXPECT_EQ(idsOf(inserted), c.expectedIds);
    EXPECT_EQ(idsOf(TextMessageSet(list)), c.expectedIds);
  }

  // An insert replaces the stored message of its id in place.
  TextMessageSet set;
  for (const TextMessage &textMessage :
       {message(5, QStringLiteral("first5")), message(3, QStringLiteral("first3")), message(9),
        message(3, QStringLiteral("second3"))}) {
    set.insert(textMessage);
  }
  // The set is ordered 3, 5, 9, so index 0 is message 3 with its later text and index 1 is the
  // untouched message 5.
  EXPECT_EQ(set.at(0).text(), QStringLiteral("second3"));
  EXPECT_EQ(set.at(1).text(), QStringLiteral("first5"));

  EXPECT_EQ(idsOf(TextMessageSet(message(4))), QList<qint64>{4});
  EXPECT_TRUE(TextMessageSet().isEmpty());
}

TEST(TextMessageSetTest, TextForm) {
  EXPECT_EQ(TextMessageSet().toString(), QStringLiteral("TextMessageSet[]"));
  // Given in descending order on purpose: the text form must list message 1 first.
  const TextMessageSet set(QList<TextMessage>{message(2), message(1)});
  EXPECT_EQ(set.toString(), QStringLiteral("TextMessageSet[") + message(1).toString() +
                                QStringLiteral(", ") + message(2).toString() + QStringLiteral("]"));
}

TEST(EntityIdRangeTest, ContainsAndText) {
  struct Case {
    EntityIdRange range;
    qint64 id;
    bool contained;
  };
  // Both bounds belong to the range: 10 and 25 are inside 10..25, while 9 and 26 are not. A
  // reversed range such as 5..1 contains nothing, not even its own bounds.
  const Case cases[] = {
      {EntityIdRange(10, 25), 10, true},  {EntityIdRange(10, 25), 25, true},
      {EntityIdRange(10, 25), 26, false}, {EntityIdRange(10, 25), 9, false},
      {EntityIdRange(5, 1), 1, false},    {EntityIdRange(5, 1), 5, false},
      {EntityIdRange(5, 1), 3, false},    {EntityIdRange(), 0, true},
      {EntityIdRange(), 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.range.toString().toStdString() + " " + std::to_string(c.id));
    EXPECT_EQ(c.range.contains(c.id), c.contained);
  }
  EXPECT_TRUE(EntityIdRange().isNull());
  // The default range and 0..0 both contain 0, yet only the default one is null, so being null
  // cannot be told from the bounds.
  EXPECT_FALSE(EntityIdRange(0, 0).isNull());
  EXPECT_EQ(EntityIdRange().toString(), QStringLiteral("EntityIdRange[Null]"));
  EXPECT_EQ(EntityIdRange(10, 25).toString(), QStringLiteral("EntityIdRange[10..25]"));
}

}  // namespace
