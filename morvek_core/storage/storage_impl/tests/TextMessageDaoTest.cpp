/*
 * Checks the message DAO against a real database: storing, changing, deleting and the various
 * selections by id, user, room, type and thread. The fixture first creates the users and rooms
 * that the foreign keys of a message need. The tests then insert messages with chosen ids and
 * compare the ids that come back. No test ends a turn, so the reads see the uncommitted writes of
 * their own connection.
 */
#include <algorithm>
#include <limits>

#include "RoomDao.h"
#include "StorageTestUtil.h"
#include "TextMessageDao.h"
#include "UserDao.h"

using namespace storage_impl_test;

namespace {

// Users 1-3 and rooms 10 and 11 for the foreign keys.
class TextMessageDaoTest : public StorageTest {
 protected:
  void SetUp() override {
    // The base class opens the storage that the lines below write to.
    StorageTest::SetUp();
    for (qint64 id = 1; id <= 3; ++id) {
      m_storage->userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
    }
    m_storage->roomDao()->insertOrReplaceRoom(roomOf(10));
    m_storage->roomDao()->insertOrReplaceRoom(roomOf(11));
  }
  TextMessageDao *messages() { return m_storage->textMessageDao(); }
  void insert(const TextMessage &message) { messages()->insertTextMessage(message); }
  // Keeps the order in which the set is walked, so a comparison with a list also checks that the
  // ids ascend.
  static QList<qint64> idsOf(const TextMessageSet &set) {
    QList<qint64> ids;
    for (const TextMessage &message : set) {
      ids.append(message.textMessageId());
    }
    return ids;
  }
  // Both ends are included: range(58, 60) gives 58, 59 and 60.
  static QList<qint64> range(qint64 first, qint64 last) {
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id) {
      ids.append(id);
    }
    return ids;
  }
};

}  // namespace

TEST_F(TextMessageDaoTest, MessagesRoundTripAndTheTextIsStoredAsABlob) {
  TextMessageProperties properties;
  properties.setIssueAssignees({2, 3});
  const TextMessage message(messages()->nextTextMessageId(), 1, 10, 0, TextMessageType::Issue,
                            TextMarkupType::TextMarkdown, QStringLiteral("héllo"), properties,
                            100, 200);
  insert(message);
  EXPECT_EQ(messages()->selectTextMessageByTextMessageId(message.textMessageId()), message);
  EXPECT_TRUE(messages()->selectTextMessageByTextMessageId(99).isNull());
  // The column is declared TEXT, but SQLite leaves a BLOB as it is when it is stored there. SQL
  // that compares this column with a text literal therefore finds nothing, as the next check
  // shows.
  EXPECT_EQ(queryRows(database(), QStringLiteral("SELECT typeof(TEXT_MESSAGE_TEXT) FROM "
                                                 "TEXT_MESSAGE"),
                      1),
            QStringList{QStringLiteral("blob")});
  // A BLOB never equals a TEXT literal.
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE "
                                                  "TEXT_MESSAGE_TEXT = 'héllo'")),
            0);

  // The first message took id 1 from the fresh counter, so 2 is free.
  TextMessage empty = messageOf(2, 1, 10);
  empty.setText(QString());
  insert(empty);
  EXPECT_TRUE(messages()->selectTextMessageByTextMessageId(2).text().isNull());
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT length(TEXT_MESSAGE_TEXT) FROM "
                                                  "TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = 2")),
            0);
  EXPECT_EQ(messages()->countTextMessages(), 2);
}

// Each refused message has one thing wrong. The second message 1 names an existing user and room,
// so only its id can be the cause; the other two have free ids but an unknown room and an unknown
// author.
TEST_F(TextMessageDaoTest, InsertRefusesTakenIdsAndUnknownRooms) {
  insert(messageOf(1, 1, 10));
  EXPECT_THROW(insert(messageOf(1, 2, 10)), DataLayerException);
  EXPECT_THROW(insert(messageOf(2, 1, 99)), DataLayerException);
  EXPECT_THROW(insert(messageOf(3, 99, 10)), DataLayerException);
  // Each failure undid its own statement only, and message 1 is still there.
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{1}));
}

TEST_F(TextMessageDaoTest, UpdateChangesAnExistingRowOnly) {
  insert(messageOf(1, 1, 10));
  // Differs from the stored row in author, room and both times: created at 5, modified at 6.
  TextMessage changed = messageOf(1, 2, 11, 0, 5);
  changed.setText(QStringLiteral("edited"));
  messages()->updateTextMessage(changed);
  EXPECT_EQ(messages()->selectTextMessageByTextMessageId(1), changed);

  // No row has id 7. The update neither throws nor inserts, so a caller is not told that nothing
  // was changed.
  messages()->updateTextMessage(messageOf(7, 1, 10));
  EXPECT_EQ(messages()->countTextMessages(), 1);
  EXPECT_TRUE(messages()->selectTextMessageByTextMessageId(7).isNull());
}

TEST_F(TextMessageDaoTest, DeletesByIdUserRoomAndRange) {
  for (qint64 id = 1; id <= 6; ++id) {
    // Messages 1 to 3 belong to user 1 and 4 to 6 to user 2, all in room 10.
    insert(messageOf(id, id <= 3 ? 1 : 2, 10));
  }
  insert(messageOf(7, 1, 11));
  insert(messageOf(8, 2, 11));

  // Both bounds go; the other room keeps its messages inside the range.
  messages()->deleteTextMessagesByRoomIdAndTextMessageIdRange(10, EntityIdRange(2, 4));
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{1, 5, 6, 7, 8}));
  // A default range covers no id, so nothing is deleted; it does not mean the whole room.
  messages()->deleteTextMessagesByRoomIdAndTextMessageIdRange(11, EntityIdRange());
  EXPECT_EQ(messages()->countTextMessages(), 5);
  // Only 7 goes. Messages 1, 5 and 6 lie within the range too, but in room 10.
  messages()->deleteTextMessagesByRoomIdAndTextMessageIdRange(11, EntityIdRange(1, 7));
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{1, 5, 6, 8}));

  messages()->deleteTextMessageByTextMessageId(5);
  // Of user 1's messages only 1 is left by now, so 6 and 8, both by user 2, remain.
  messages()->deleteTextMessagesByUserId(1);
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{6, 8}));
  messages()->deleteTextMessagesByRoomId(11);
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{6}));
}

TEST_F(TextMessageDaoTest, LastMessagesOfAUserAndOfTheRoomsMainThread) {
  insert(messageOf(1, 1, 10));
  insert(messageOf(2, 2, 10));
  insert(messageOf(3, 1, 10, 1));  // a reply
  insert(messageOf(4, 1, 11));
  // Replies count here: 3 is the user's latest message in room 10, and 4 is in the other room.
  EXPECT_EQ(messages()->selectLastTextMessageByUserIdAndRoomId(1, 10).textMessageId(), 3);
  EXPECT_TRUE(messages()->selectLastTextMessageByUserIdAndRoomId(3, 10).isNull());
  // Message 3 is newer but has the parent 1, so the last message with parent 0 is 2.
  EXPECT_EQ(messages()->selectLastTopLevelTextMessageByRoomId(10).textMessageId(), 2);
  EXPECT_TRUE(messages()->selectLastTopLevelTextMessageByRoomId(12).isNull());
}

TEST_F(TextMessageDaoTest, IdSetsAndSenders) {
  insert(messageOf(1, 2, 10));
  insert(messageOf(2, 1, 10));
  insert(messageOf(3, 2, 11));
  insert(messageOf(4, 2, 10));
  EXPECT_EQ(messages()->selectAllTextMessageIds().list(), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(messages()->selectTextMessageIdsByUserId(2).list(), (QList<qint64>{1, 3, 4}));
  EXPECT_EQ(messages()->selectTextMessageIdsByUserIdAndRoomId(2, 10).list(),
            (QList<qint64>{1, 4}));
  // Each sender comes once and in the order of the user ids: user 2 wrote first and twice in this
  // room, yet the list is 1, 2.
  EXPECT_EQ(messages()->selectSenderUserIdsByRoomId(10).list(), (QList<qint64>{1, 2}));
  EXPECT_TRUE(messages()->selectSenderUserIdsByRoomId(12).isEmpty());
}

// The rows are the same whatever the length, order and repeats of the ids; the ids travel as
// JSON numbers, which must stay exact over the whole 64-bit range.
TEST_F(TextMessageDaoTest, MessagesByIdsWhateverTheLengthOrderAndRepeats) {
  for (qint64 id = 1; id <= 1100; ++id) {
    // Spreads the messages over the three users and two rooms: id 5 goes to user 3 in room 11.
    insert(messageOf(id, 1 + id % 3, 10 + id % 2));
  }
  // Two to the 53rd: as a double, the next id up would read as this one.
  constexpr qint64 kLargeId = qint64(1) << 53;
  insert(messageOf(kLargeId, 1, 10));
  QList<qint64> reversedWithUnknown = range(1, 1100);
  std::reverse(reversedWithUnknown.begin(), reversedWithUnknown.end());
  // 100 ids without a row follow the 1100 known ones, so 1200 are asked for and 1100 come back.
  reversedWithUnknown.append(range(5001, 5100));
  // The expected ids are the known ones among those asked for, each once and ascending, so {7,
  // 99999, 7} gives just 7.
  const struct {
    const char *name;
    QList<qint64> ids;
    QList<qint64> expected;
  } cases[] = {
      {"one", {5}, {5}},
      {"three out of order", {3, 1, 2}, {1, 2, 3}},
      {"repeats and an unknown id", {7, 99999, 7}, {7}},
      {"unknown only", {99999}, {}},
      {"a thousand and more", range(1, 1025), range(1, 1025)},
      {"reversed, with unknown ones", reversedWithUnknown, range(1, 1100)},
      {"the ends of the range",
       {std::numeric_limits<qint64>::min(), -1, 0, kLargeId + 1, std::numeric_limits<qint64>::max(),
        kLargeId},
       {kLargeId}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const TextMessageSet found = messages()->selectTextMessagesByTextMessageIds(c.ids);
    EXPECT_EQ(idsOf(found), c.expected);
    for (const TextMessage &message : found) {
      // Selecting by a list must give the same message as selecting by one id. ASSERT stops at the
      // first difference and does not report up to 1100 of them.
      ASSERT_EQ(message, messages()->selectTextMessageByTextMessageId(message.textMessageId()));
    }
  }
}

TEST_F(TextMessageDaoTest, SetsByIdListsAndByType) {
  insert(messageOf(1, 1, 10, 0, 1, TextMessageType::Issue));
  insert(messageOf(2, 1, 10));
  insert(messageOf(3, 1, 11, 0, 1, TextMessageType::Issue));
  insert(messageOf(4, 1, 11, 0, 1, TextMessageType::Meeting));
  EXPECT_EQ(idsOf(messages()->selectTextMessagesByTextMessageIds({4, 1, 4, 99})),
            (QList<qint64>{1, 4}));
  // An empty list selects nothing; it does not mean all messages.
  EXPECT_TRUE(messages()->selectTextMessagesByTextMessageIds({}).isEmpty());
  // The rooms are given as 11, 10, but the result follows the message ids. Message 2 is in room 10
  // as well and is left out for its type.
  EXPECT_EQ(idsOf(messages()->selectTextMessagesByRoomIdsAndTextMessageType(
                {11, 10}, TextMessageType::Issue)),
            (QList<qint64>{1, 3}));
  EXPECT_EQ(idsOf(messages()->selectTextMessagesByRoomIdsAndTextMessageType(
                {11}, TextMessageType::Meeting)),
            (QList<qint64>{4}));
}

TEST_F(TextMessageDaoTest, PagesBeforeAndAfterAnId) {
  // Room 10: top-level 1..60 with replies 61..65 under 5; room 11: 66..70.
  for (qint64 id = 1; id <= 60; ++id) {
    insert(messageOf(id, 1, 10));
  }
  for (qint64 id = 61; id <= 65; ++id) {
    insert(messageOf(id, 2, 10, 5));
  }
  for (qint64 id = 66; id <= 70; ++id) {
    insert(messageOf(id, 1, 11));
  }
  struct Case {
    const char *name;
    std::function<TextMessageSet()> query;
    QList<qint64> ids;
  };
  const Case cases[] = {
      // 50 messages follow id 15 in room 10 (16..60 and the replies): the newest 20 come back.
      {"after 15, limit 20", [&] {
         return messages()->selectTextMessagesByRoomIdAfterTextMessageId(10, 15, 20);
       }, range(46, 65)},
      {"after 63, no limit", [&] {
         // The given id itself is excluded, and -1 lifts the limit.
         return messages()->selectTextMessagesByRoomIdAfterTextMessageId(10, 63, -1);
       }, range(64, 65)},
      {"top-level before 64", [&] {
         // Parent 0 asks for top-level messages, so the replies 61 to 63 are skipped. Of the 60
         // that remain, the three closest to the given id come back.
         return messages()->selectDiscussionTextMessagesBefore(10, 0, 64, 3);
       }, range(58, 60)},
      {"top-level after 58", [&] {
         return messages()->selectDiscussionTextMessagesAfter(10, 0, 58, 10);
       }, range(59, 60)},
      {"replies of 5 before 64", [&] {
         // Of the replies 61 to 63 below 64, the two nearest to it are 62 and 63.
         return messages()->selectDiscussionTextMessagesBefore(10, 5, 64, 2);
       }, range(62, 63)},
      {"replies of 5 after 0", [&] {
         // Here the limit keeps the oldest two, those closest to the given id. The query for a
         // whole room in the first case keeps the newest instead.
         return messages()->selectDiscussionTextMessagesAfter(10, 5, 0, 2);
       }, range(61, 62)},
      {"other room's top-level", [&] {
         // Both the bound and the limit lie beyond what the room holds, so all five messages come
         // back and none of room 10.
         return messages()->selectDiscussionTextMessagesBefore(11, 0, 1000, 100);
       }, range(66, 70)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOf(c.query()), c.ids);
  }
}
