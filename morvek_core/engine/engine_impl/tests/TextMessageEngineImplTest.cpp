/*
 * Runs the text message engine's write and delete calls against real storage and checks three
 * things after them: the stored rows, the events raised and the lines logged. Messages are planted
 * with the fixture's add helpers, which leave m_events empty, so the events a test sees come from
 * the engine call under test. Tests that must hold for several ways of writing go through one
 * switch, write(), and read the event back with firstWrittenMessageOf(). Where the cache could
 * hide a difference, storedRows() or the SQLite DAO reads the database itself. Events are compared
 * as an ordered list of texts, so a change in the order of deletions fails a test as surely as a
 * missing one.
 */
#include <algorithm>
#include <functional>

#include "EngineTestFixture.h"
#include "LogCapture.h"
#include "LookUpFailureTexts.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"

namespace engine_impl_test {
namespace {

class TextMessageEngineImplTest : public EngineTest {
 protected:
  // The engine refuses messages of unknown users or rooms, so users 1 and 2 and rooms 10 and 20
  // have to exist before any test writes. The base SetUp must run first because m_engine is used
  // here.
  void SetUp() override {
    EngineTest::SetUp();
    addUser(1);
    addUser(2);
    addRoom(10);
    addRoom(20);
    m_messages = m_engine->textMessageEngine();
  }

  // A top-level message 5 with replies 6 and 7; reply 6 holds attachment 60 and 5 itself
  // holds attachment 50.
  void addDiscussion() {
    // The replies name 5 as their parent in the fourth argument; message 5 itself has none and is
    // top-level. Reply 6 is by user 2, the other two messages by user 1, which the deletions by
    // user rely on.
    addMessage(messageOf(5, 1, 10));
    addMessage(messageOf(6, 2, 10, 5));
    addMessage(messageOf(7, 1, 10, 5));
    addAttachment(attachmentOf(60, 6, 10));
    addAttachment(attachmentOf(50, 5, 10));
  }

  // The numeric value is what the failure traces print as "path": 0 for Create, 1 for FieldWise, 2
  // for Update and 3 for Bulk.
  enum class WritePath { Create, FieldWise, Update, Bulk };

  // Sends one message by the chosen call, so that a table row can be run over several paths. The
  // outcome is not returned; callers look at events, logs and rows.
  void write(WritePath path, const TextMessage &textMessage) {
    switch (path) {
      case WritePath::Create:
        m_messages->createTextMessage(textMessage);
        break;
      case WritePath::FieldWise:
        // This form passes neither the id nor the timestamps, and the id it returns is dropped. A
        // row that uses this path must therefore expect the id the engine assigns, not the one in
        // textMessage.
        m_messages->createTextMessage(textMessage.userId(), textMessage.roomId(),
                                      textMessage.parentTextMessageId(),
                                      textMessage.textMessageType(), textMessage.textMarkupType(),
                                      textMessage.text(), textMessage.properties());
        break;
      case WritePath::Update:
        m_messages->updateTextMessage(textMessage);
        break;
      case WritePath::Bulk:
        // A set of one message: the engine decides by the stored rows whether it is a creation or
        // an update.
        m_messages->createOrUpdateTextMessages(TextMessageSet(textMessage));
        break;
    }
  }

  // The first message a created or updated event carries.
  static TextMessage firstWrittenMessageOf(const EngineEvent &event) {
    // Anything that is not a created event is cast to an updated event without a check, so a
    // handler calling this may be installed only while the engine raises one of these two. A
    // deletion event here would be undefined behaviour.
    if (event.type().value() == EngineEventType::TextMessagesCreatedEngineEvent) {
      return static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages().at(0);
    }
    return static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().at(0);
  }

  // The rows as the database holds them, read on the storage's own connection past the cache.
  QStringList storedRows() {
    SQLiteStatementWrapper statement(
        QStringLiteral("SELECT TEXT_MESSAGE_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
                       "TEXT_MESSAGE_TEXT FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID"),
        m_sqliteStorage->sqliteDatabase());
    // A row reads like "6 room=20 parent=5 text", sorted by id, so two snapshots can be compared
    // as plain lists.
    QStringList rows;
    while (statement.nextRow()) {
      // Each read takes the next column, so the reads must follow the order of the SELECT list.
      // The ids go into locals first to fix that order; the text, the last column, is read while
      // the string is built.
      const qint64 id = statement.readInt64();
      const qint64 roomId = statement.readInt64();
      const qint64 parentId = statement.readInt64();
      rows.append(QStringLiteral("%1 room=%2 parent=%3 %4")
                      .arg(id)
                      .arg(roomId)
                      .arg(parentId)
                      .arg(statement.readString()));
    }
    return rows;
  }

  // Set anew by SetUp for each test; the fixture does not delete it.
  TextMessageEngine *m_messages = nullptr;
};

// The caller's read timestamps are replaced, not merged: the map passed in says user 2 read at 5
// and user 1 at 6, and what is stored is user 1 at the creation time alone. The other properties,
// here the assignees, are kept.
TEST_F(TextMessageEngineImplTest, FieldWiseCreationIsReadByItsSenderOnly) {
  TextMessageProperties properties;
  TextMessageReadTimestamps passedIn;
  passedIn.setReadTimestamp(2, 5);
  passedIn.setReadTimestamp(1, 6);
  properties.setTextMessageReadTimestamps(passedIn);
  properties.setIssueAssignees({2});

  TextMessageSet seen;
  // The event's messages are copied out inside the handler, since the event is only known to be
  // valid during the call.
  m_onEvent = [&](const EngineEvent &event) {
    seen = static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages();
  };
  // The clock has to be in place before the creation, because the created, last modified and read
  // times are all expected to equal this one value.
  const FixedUtcClock clock(1700000000000);
  const qint64 id = m_messages->createTextMessage(1, 10, 0, TextMessageType::Issue,
                                                  TextMarkupType::TextPlain, "hello", properties);

  const TextMessage stored = m_messages->textMessageByTextMessageId(id);
  // A null message would make the comparisons below fail one after another without telling more,
  // so the test stops here.
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.createdUtcMillis(), 1700000000000);
  EXPECT_EQ(stored.lastModifiedUtcMillis(), 1700000000000);
  EXPECT_EQ(stored.properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
            (QMap<qint64, qint64>{{1, 1700000000000}}));
  EXPECT_EQ(stored.properties().issueAssignees(), QList<qint64>{2});
  EXPECT_EQ(stored.textMessageType(), TextMessageType::Issue);
  EXPECT_EQ(stored.text(), "hello");
  // Both single-message creations are expected to raise new=1, while bulk storing raises new=0.
  EXPECT_EQ(m_events, QStringList{QStringLiteral("MessagesCreated {%1} new=1").arg(id)});
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.at(0), stored);
}

// The returned id is no proof that a message was stored: with room 99 missing, the id is still
// above 0 although there is no row and no event. A caller that needs to know must look the message
// up.
TEST_F(TextMessageEngineImplTest, FieldWiseCreationForAMissingRoomStillReturnsTheId) {
  test_support::LogCapture capture;
  const qint64 id =
      m_messages->createTextMessage(1, 99, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    "lost", TextMessageProperties());
  EXPECT_GT(id, 0);
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 0);
  EXPECT_TRUE(m_events.isEmpty());
  // Type and text are joined so that the severity and the order of the two lines are checked
  // together. The first text is in quotes because QDebug quotes a QString; the second is a plain
  // literal and is not quoted.
  QStringList lines;
  for (const test_support::CapturedMessage &message : capture.messages()) {
    lines.append(QString::number(message.type) + " " + message.text);
  }
  EXPECT_EQ(lines,
            (QStringList{QString::number(QtCriticalMsg) + " \"Room not found by roomId=99.\"",
                         QString::number(QtDebugMsg) + " doCreateTextMessage failed"}));
}

TEST_F(TextMessageEngineImplTest, CreationRefusalsLogAndStoreNothing) {
  addMessage(messageOf(5, 1, 10, 0, "original"));
  // Each row has one cause of refusal. The first reuses the stored id 5 with a valid user and
  // room, so only the duplicate id can stop it, and it differs in user, room and text, so an
  // overwrite would show.
  const struct {
    TextMessage message;
    QString log;
  } rows[] = {
      {messageOf(5, 2, 20, 0, "other"), "\"TextMessage already exists with textMessageId=5.\""},
      {messageOf(6, 99, 10), "\"User not found by userId=99.\""},
      {messageOf(6, 1, 99), "\"Room not found by roomId=99.\""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.log.toStdString());
    // A capture per row keeps the lines of earlier rows out of the comparison.
    test_support::LogCapture capture;
    m_messages->createTextMessage(row.message);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.log});
  }
  // Checked once after the loop, which covers the three refusals together: the one row left is the
  // planted message 5.
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).text(), "original");
}

TEST_F(TextMessageEngineImplTest, UpdateOfTextCarriesTheOldMessage) {
  addMessage(messageOf(5, 1, 10, 0, "before"));
  QString oldText;
  // The event text shows only ids, so the handler looks into the old messages to prove that they
  // hold the text from before the write.
  m_onEvent = [&](const EngineEvent &event) {
    oldText =
        static_cast<const TextMessagesUpdatedEngineEvent &>(event).oldTextMessages().at(0).text();
  };
  m_messages->updateTextMessage(messageOf(5, 1, 10, 0, "after"));
  EXPECT_EQ(m_events, QStringList{"MessagesUpdated {5} old={5}"});
  EXPECT_EQ(oldText, "before");
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).text(), "after");
}

// Changing the room is not an edit in place. The stored message is deleted with its replies and
// attachments, then stored again in the new room, and the replies are not moved along. The whole
// exchange ends in an updated event rather than a created one.
TEST_F(TextMessageEngineImplTest, UpdateIntoAnotherRoomReplacesTheDiscussion) {
  addDiscussion();
  test_support::LogCapture capture;
  m_messages->updateTextMessage(messageOf(5, 1, 20, 0, "moved"));
  // The warning marks that a replacement is going ahead; the tests of refused updates expect it to
  // be absent.
  EXPECT_EQ(capture.texts(QtWarningMsg),
            QStringList{"TextMessage database keys or parent changed"});
  EXPECT_EQ(m_events, (QStringList{"AttachmentDeleted 60 of 6", "MessageDeleted 6",
                                   "MessageDeleted 7", "AttachmentDeleted 50 of 5",
                                   "MessageDeleted 5", "MessagesUpdated {5} old={5}"}));
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).roomId(), 20);
  // Only the new message 5 is left: replies 6 and 7 and attachments 50 and 60 went with the old
  // one.
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);
  EXPECT_EQ(countRows("ATTACHMENT"), 0);
}

TEST_F(TextMessageEngineImplTest, UpdateRefusalsKeepTheStoredDiscussion) {
  addDiscussion();
  {
    test_support::LogCapture capture;
    // An update of an unknown id does not create the message; it logs and stops.
    m_messages->updateTextMessage(messageOf(8, 1, 10));
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"\"TextMessage not found by textMessageId=8.\""});
  }
  // A replacement whose sender or room is missing would delete the discussion and then store
  // nothing; it is refused before anything is deleted, in both forms.
  const struct {
    TextMessage message;
    QString log;
  } replacements[] = {
      {messageOf(5, 99, 10), "\"User not found by userId=99.\""},
      {messageOf(5, 1, 99), "\"Room not found by roomId=99.\""},
  };
  for (const auto &row : replacements) {
    SCOPED_TRACE(row.log.toStdString());
    test_support::LogCapture capture;
    m_messages->updateTextMessage(row.message);
    m_messages->createOrUpdateTextMessages(TextMessageSet(row.message));
    // The single and the bulk form log the same text, hence the same line twice. No warning may
    // appear, since it would mean that the replacement had begun.
    EXPECT_EQ(capture.texts(QtCriticalMsg), (QStringList{row.log, row.log}));
    EXPECT_TRUE(capture.texts(QtWarningMsg).isEmpty());
  }
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 3);
  EXPECT_EQ(countRows("ATTACHMENT"), 2);
}

// For each message its replies go first, then its own attachments, then the message. So attachment
// 60 goes before reply 6, and attachment 50 waits until both replies are gone. Message 8,
// top-level in the same room, is not part of the discussion and stays.
TEST_F(TextMessageEngineImplTest, DeletionCascadesThroughRepliesAndAttachmentsInOrder) {
  addDiscussion();
  addMessage(messageOf(8, 1, 10));
  m_messages->deleteTextMessageByTextMessageId(5);
  EXPECT_EQ(m_events,
            (QStringList{"AttachmentDeleted 60 of 6", "MessageDeleted 6", "MessageDeleted 7",
                         "AttachmentDeleted 50 of 5", "MessageDeleted 5"}));
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);
  EXPECT_EQ(countRows("ATTACHMENT"), 0);
  EXPECT_TRUE(m_messages->textMessageByTextMessageId(6).isNull());
}

TEST_F(TextMessageEngineImplTest, DeletedEventCarriesTheWholeMessage) {
  addMessage(messageOf(5, 1, 10, 0, "gone"));
  TextMessage deleted;
  // By the time anyone could look the message up it is gone, so the event has to bring along all
  // its fields, not just the id.
  m_onEvent = [&](const EngineEvent &event) {
    deleted = static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage();
  };
  m_messages->deleteTextMessageByTextMessageId(5);
  EXPECT_EQ(deleted, messageOf(5, 1, 10, 0, "gone"));

  test_support::LogCapture capture;
  // The second deletion finds nothing: it logs, and the event count stays at the one from the
  // first.
  m_messages->deleteTextMessageByTextMessageId(5);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"\"TextMessage not found by textMessageId=5.\""});
  EXPECT_EQ(m_events.size(), 1);
}

TEST_F(TextMessageEngineImplTest, BulkDeletionsGoOnPastRepliesAlreadyRemoved) {
  addDiscussion();
  addMessage(messageOf(8, 2, 10));
  addMessage(messageOf(9, 1, 20));
  test_support::LogCapture capture;
  // Room 10 holds 5, 6, 7 and 8. Deleting 5 takes replies 6 and 7 with it, so when their own turn
  // comes they are not found and a critical line is logged for each. The run must go on past them,
  // or message 8 would be left behind.
  m_messages->deleteTextMessagesByRoomId(10);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{"\"TextMessage not found by textMessageId=6.\"",
                         "\"TextMessage not found by textMessageId=7.\""}));
  EXPECT_EQ(m_events.last(), "MessageDeleted 8");
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);

  m_events.clear();
  addMessage(messageOf(11, 2, 20));
  addMessage(messageOf(12, 1, 20));
  addMessage(messageOf(13, 2, 20));
  // Message 8, also by user 2, went with room 10, so 11 and 13 are what is left of that user; 12
  // by user 1 stays.
  m_messages->deleteTextMessagesByUserId(2);
  EXPECT_EQ(m_events, (QStringList{"MessageDeleted 11", "MessageDeleted 13"}));

  m_events.clear();
  // Both ends of the range count: 12 is deleted although it is the upper end, while 9 lies below
  // 10 and stays. Message 11 went in the step before.
  m_messages->deleteTextMessagesByRoomIdAndRange(20, EntityIdRange(10, 12));
  EXPECT_EQ(m_events, QStringList{"MessageDeleted 12"});
  EXPECT_EQ(m_messages->textMessageByTextMessageId(9).roomId(), 20);
}

// Where the storage cache holds room 10's chart. A deletion that kept a copy of the chart alive
// across a row delete makes the cache copy the whole chart to change it, once per message.
TEST_F(TextMessageEngineImplTest, DeletionsChangeTheCachedChartInPlace) {
  // Gives the address of the id list inside the cached chart. It is only compared, not read
  // through; a chart that had been copied for a change would hold its list at another address.
  const auto cachedChartData = [this]() -> const void * {
    TextMessageDao *dao = m_storage->textMessageDao();
    return &dao->selectTextMessageTreeByRoomId(10).topLevelTextMessageIds();
  };
  // Whatever the route, each deletion must remove reply 6, which is checked after it. The update
  // does so by moving message 5 under message 8, a change of parent that replaces the discussion.
  const struct {
    const char *label;
    std::function<void()> deletion;
  } rows[] = {
      {"a message with replies", [this] { m_messages->deleteTextMessageByTextMessageId(5); }},
      {"a room's messages", [this] { m_messages->deleteTextMessagesByRoomId(10); }},
      {"a user's messages", [this] { m_messages->deleteTextMessagesByUserId(2); }},
      {"an update under another parent",
       [this] { m_messages->updateTextMessage(messageOf(5, 1, 10, 8)); }},
      {"chat history",
       [this] { m_engine->roomEngine()->clearChatHistory(10, TimeRange(0, 10000)); }},
  };
  test_support::LogCapture capture;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // The reset goes through the DAOs and not the engine under test. It is needed because each row
    // plants the same ids again, and some deletions leave messages behind, such as the one by
    // user.
    m_storage->attachmentDao()->deleteAttachmentsByRoomId(10);
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(10);
    addDiscussion();
    addMessage(messageOf(8, 2, 10));
    // Taken after the last planted message, so that a difference can come from the deletion alone.
    const void *before = cachedChartData();
    row.deletion();
    EXPECT_TRUE(m_messages->textMessageByTextMessageId(6).isNull());
    EXPECT_EQ(cachedChartData(), before);
  }
}

// Storing an empty set raises nothing. A mixed set is split into new and known messages, and the
// created event comes first whatever the order in the set: 5 is listed between 7 and 8 yet belongs
// to the second event.
TEST_F(TextMessageEngineImplTest, BulkStoringRaisesOneCreatedThenOneUpdatedEvent) {
  m_messages->createOrUpdateTextMessages(TextMessageSet());
  EXPECT_TRUE(m_events.isEmpty());

  addMessage(messageOf(5, 1, 10, 0, "before"));
  addMessage(messageOf(6, 1, 10, 0, "same"));
  m_messages->createOrUpdateTextMessages(
      TextMessageSet({messageOf(7, 2, 10), messageOf(5, 1, 10, 0, "after"),
                      messageOf(6, 1, 10, 0, "again"), messageOf(8, 2, 10)}));
  EXPECT_EQ(m_events,
            (QStringList{"MessagesCreated {7,8} new=0", "MessagesUpdated {5,6} old={5,6}"}));
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).text(), "after");
}

// Reply 6 becomes top-level, its parent going from 5 to 0, so it is deleted with attachment 60 and
// stored afresh. Unlike updateTextMessage, which ends a replacement with an updated event, the
// bulk form reports the message as created.
TEST_F(TextMessageEngineImplTest, BulkStoringReplacesAMessageWhoseParentChanged) {
  addDiscussion();
  m_messages->createOrUpdateTextMessages(TextMessageSet(messageOf(6, 2, 10, 0, "promoted")));
  EXPECT_EQ(m_events, (QStringList{"AttachmentDeleted 60 of 6", "MessageDeleted 6",
                                   "MessagesCreated {6} new=0"}));
  EXPECT_FALSE(m_messages->textMessageByTextMessageId(6).hasParentTextMessage());
}

// Discussion 5 (replies 6 and 7, attachments 50 and 60) in room 10 and top-level 9 in room 20.
// A parent must be a stored top-level message of the same room on every write path; a refusal
// logs the look-up text, writes nothing and raises nothing.
TEST_F(TextMessageEngineImplTest, ParentsMustBeTopLevelMessagesOfTheSameRoom) {
  using Path = WritePath;
  addDiscussion();
  // Planted in room 20 so that it is a valid parent there and a wrong one for messages of room 10.
  addMessage(messageOf(9, 2, 20));
  // Two rows show why one look-up is not enough. New message 8 under itself gets the "top level
  // expected" text although 8 is not stored. Stored message 5 is top-level, so as its own parent
  // it would pass a check of the parent's row alone; the two ids have to be compared. A longer
  // cycle needs no search: 5 under 6 fails because 6 is already a reply.
  const struct {
    const char *label;
    // Rows for new ids use Create and Bulk, rows for stored ids Update and Bulk. FieldWise joins
    // in where the parent alone is at fault; it cannot express a self parent, since the caller
    // does not know the id beforehand.
    QList<Path> paths;
    TextMessage message;
    QString log;
  } rows[] = {
      {"self parent",
       {Path::Create, Path::Bulk},
       messageOf(8, 1, 10, 8),
       topLevelTextMessageExpectedText(8)},
      {"self parent by an update",
       {Path::Update, Path::Bulk},
       messageOf(5, 1, 10, 5),
       topLevelTextMessageExpectedText(5)},
      {"cycle made by an update",
       {Path::Update, Path::Bulk},
       messageOf(5, 1, 10, 6),
       topLevelTextMessageExpectedText(6)},
      {"parent in another room",
       {Path::Create, Path::FieldWise, Path::Bulk},
       messageOf(8, 1, 10, 9),
       textMessageBelongsToAnotherRoomText(9)},
      {"moved away from its parent's room",
       {Path::Update, Path::Bulk},
       messageOf(6, 2, 20, 5),
       textMessageBelongsToAnotherRoomText(5)},
      {"reply as parent",
       {Path::Create, Path::FieldWise, Path::Bulk},
       messageOf(8, 1, 10, 6),
       topLevelTextMessageExpectedText(6)},
      {"reply as parent by an update",
       {Path::Update, Path::Bulk},
       messageOf(7, 1, 10, 6),
       topLevelTextMessageExpectedText(6)},
      {"missing parent",
       {Path::Create, Path::FieldWise, Path::Bulk},
       messageOf(8, 1, 10, 77),
       textMessageNotFoundText(77)},
      {"missing parent by an update",
       {Path::Update, Path::Bulk},
       messageOf(7, 1, 10, 77),
       textMessageNotFoundText(77)},
  };
  // One snapshot serves all rows, because no row may change anything. It includes the parent ids,
  // so a message silently moved to another thread would show too.
  const QStringList before = storedRows();
  for (const auto &row : rows) {
    for (const Path path : row.paths) {
      SCOPED_TRACE(testing::Message() << row.label << ", path " << static_cast<int>(path));
      test_support::LogCapture capture;
      write(path, row.message);
      // The helper texts carry no quotes, while the log shows them as a quoted QString.
      EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QLatin1Char('"') + row.log + '"'});
      EXPECT_TRUE(capture.texts(QtWarningMsg).isEmpty());
      EXPECT_TRUE(m_events.isEmpty());
      EXPECT_EQ(storedRows(), before);
      EXPECT_EQ(countRows("ATTACHMENT"), 2);
    }
  }

  // A bulk write refuses only the offending message.
  test_support::LogCapture capture;
  // Three outcomes in one set: 6 is edited in place as its parent stays 5, 8 is refused because 9
  // lives in room 20, and 11 is created as a reply to 5.
  m_messages->createOrUpdateTextMessages(TextMessageSet(
      {messageOf(6, 2, 10, 5, "edited"), messageOf(8, 1, 10, 9), messageOf(11, 2, 10, 5)}));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"\"TextMessage belongs to another room, textMessageId=9.\""});
  EXPECT_EQ(m_events, (QStringList{"MessagesCreated {11} new=0", "MessagesUpdated {6} old={6}"}));
  EXPECT_EQ(m_messages->textMessageByTextMessageId(6).text(), "edited");
  EXPECT_TRUE(m_messages->textMessageByTextMessageId(8).isNull());
}

// Every write path stores a parent id below 1 as 0, so a top-level message sent with -1 is
// updated in place and keeps its discussion; the event carries what reads back.
TEST_F(TextMessageEngineImplTest, ParentBelowOneIsStoredAsZero) {
  using Path = WritePath;
  addDiscussion();
  // The field-wise row expects id 1, the first id the engine assigns here, although 5, 6 and 7 are
  // already stored. The two rows for message 5 give a top-level message -1 as parent: if that
  // counted as a change from 0, the discussion would be replaced.
  const struct {
    Path path;
    TextMessage message;
    QString event;
  } rows[] = {
      {Path::Create, messageOf(8, 1, 10, -1), "MessagesCreated {8} new=1"},
      {Path::FieldWise, messageOf(1, 1, 10, -1), "MessagesCreated {1} new=1"},
      {Path::Update, messageOf(5, 1, 10, -1, "edited"), "MessagesUpdated {5} old={5}"},
      {Path::Bulk, messageOf(12, 1, 10, -1), "MessagesCreated {12} new=0"},
      {Path::Bulk, messageOf(5, 1, 10, -1, "again"), "MessagesUpdated {5} old={5}"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(row.path) << ", id "
                                    << row.message.textMessageId());
    TextMessage carried;
    // The handler refers to this round's local variable, so it must be installed again before each
    // write.
    m_onEvent = [&](const EngineEvent &event) { carried = firstWrittenMessageOf(event); };
    m_events.clear();
    test_support::LogCapture capture;
    write(row.path, row.message);
    EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
    EXPECT_TRUE(capture.texts(QtWarningMsg).isEmpty());
    EXPECT_EQ(m_events, QStringList{row.event});
    const qint64 id = row.message.textMessageId();
    const TextMessage stored = m_messages->textMessageByTextMessageId(id);
    EXPECT_EQ(stored.parentTextMessageId(), 0);
    EXPECT_EQ(carried, stored);
    // Reads the row from the database, so that the cache cannot hold a 0 while the database keeps
    // -1.
    EXPECT_EQ(m_sqliteStorage->textMessageDao()->selectTextMessageByTextMessageId(id), stored);
  }
  // Messages 5, 6 and 7 plus the new 8, 1 and 12. With both attachments still there, the updates
  // of 5 were in place.
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 6);
  EXPECT_EQ(countRows("ATTACHMENT"), 2);
}

TEST_F(TextMessageEngineImplTest, AssigneesAreStoredAscendingAndUnique) {
  using Path = WritePath;
  addMessage(messageOf(5, 1, 10));
  // Builds an issue with the assignees in the order given, so the rows can hand in unsorted and
  // repeated ids.
  const auto issueOf = [](qint64 textMessageId, const QList<qint64> &assignees) {
    TextMessage issue = messageOf(textMessageId, 1, 10, 0, "issue");
    issue.setTextMessageType(TextMessageType::Issue);
    issue.mutableProperties().setIssueAssignees(assignees);
    return issue;
  };
  const struct {
    Path path;
    TextMessage message;
  } rows[] = {
      {Path::Update, issueOf(5, {5, 3})},
      {Path::Create, issueOf(8, {5, 3, 5})},
      {Path::Bulk, issueOf(5, {2, 1})},
      {Path::Bulk, issueOf(9, {9, 9})},
  };
  for (const auto &row : rows) {
    const qint64 id = row.message.textMessageId();
    SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(row.path) << ", id " << id);
    TextMessage carried;
    m_onEvent = [&](const EngineEvent &event) { carried = firstWrittenMessageOf(event); };
    test_support::LogCapture capture;
    write(row.path, row.message);
    EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
    // std::unique drops only neighbouring equals, so the list is sorted first: {5, 3, 5} becomes
    // {3, 5, 5} and then {3, 5}.
    QList<qint64> expected = row.message.properties().issueAssignees();
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const TextMessage stored = m_messages->textMessageByTextMessageId(id);
    EXPECT_EQ(stored.properties().issueAssignees(), expected);
    // Event, cache and database must agree; a list put in order only on its way into storage would
    // leave the event with the caller's order.
    EXPECT_EQ(carried, stored);
    EXPECT_EQ(m_sqliteStorage->textMessageDao()->selectTextMessageByTextMessageId(id), stored);
  }
  // The later write replaces the list and does not add to it: {3, 5} from the update gives way to
  // {1, 2} from the bulk write.
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).properties().issueAssignees(),
            (QList<qint64>{1, 2}));
}

// Threads that only stored data can hold (the engine refuses to write them): each message is
// deleted once, replies before their parents, and only messages of the deleted one's room.
TEST_F(TextMessageEngineImplTest, DeletionWalksPlantedThreadsOnceWithinTheRoom) {
  // In the cycle, the walk from 5 reaches 6 and then meets 5 again, which must not be followed a
  // second time. In the nested thread, 7 goes before its parent 6, then 8, and 5 last. In the last
  // row, reply 6 sits in room 20, so it survives with a parent id that no longer exists.
  const struct {
    const char *label;
    QList<TextMessage> planted;
    QStringList events;
    QStringList remaining;
  } rows[] = {
      {"self parent", {messageOf(5, 1, 10, 5)}, {"MessageDeleted 5"}, {}},
      {"cycle",
       {messageOf(5, 1, 10, 6), messageOf(6, 1, 10, 5)},
       {"MessageDeleted 6", "MessageDeleted 5"},
       {}},
      {"reply of a reply, depth first",
       {messageOf(5, 1, 10), messageOf(6, 1, 10, 5), messageOf(7, 1, 10, 6),
        messageOf(8, 1, 10, 5)},
       {"MessageDeleted 7", "MessageDeleted 6", "MessageDeleted 8", "MessageDeleted 5"},
       {}},
      {"reply in another room",
       {messageOf(5, 1, 10), messageOf(6, 1, 20, 5), messageOf(7, 1, 10, 5)},
       {"MessageDeleted 7", "MessageDeleted 5"},
       {"6 room=20 parent=5 text"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // Both rooms are emptied, since a row may leave a message in room 20 and the same ids are
    // planted again.
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(10);
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(20);
    for (const TextMessage &textMessage : row.planted) {
      addMessage(textMessage);
    }
    m_events.clear();
    m_messages->deleteTextMessageByTextMessageId(5);
    EXPECT_EQ(m_events, row.events);
    EXPECT_EQ(storedRows(), row.remaining);
  }
}

TEST_F(TextMessageEngineImplTest, DeletesAHundredThousandDeepChainBuiltInTheDatabase) {
  // Deep enough that a walk using one call frame per reply could exhaust the stack. One SQL
  // statement builds the chain, which spares 100000 separate inserts.
  constexpr qint64 kDepth = 100000;
  // Message 1 is top-level; every later one replies to the one before it.
  SQLiteStatementWrapper chain(
      QStringLiteral("WITH RECURSIVE chain(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM chain "
                     "WHERE id < %1) INSERT INTO TEXT_MESSAGE SELECT id, 1, 10, id - 1, 0, 1, "
                     "'link', X'', 1000, 1000 FROM chain")
          .arg(kDepth),
      m_sqliteStorage->sqliteDatabase());
  // The parent is id - 1, so message 1 gets parent 0 and is top-level. The INSERT names no
  // columns, so its values must match the table's columns in number and order.
  chain.exec();
  // A message outside the chain and the room, to show that the deletion stops where it should.
  addMessage(messageOf(kDepth + 1, 2, 20));
  ASSERT_EQ(countRows("TEXT_MESSAGE"), kDepth + 1);

  m_messages->deleteTextMessageByTextMessageId(1);
  // An assertion rather than an expectation, because first() and last() may not be called on an
  // empty list.
  ASSERT_EQ(m_events.size(), kDepth);
  EXPECT_EQ(m_events.first(), QStringLiteral("MessageDeleted %1").arg(kDepth));
  EXPECT_EQ(m_events.last(), "MessageDeleted 1");
  EXPECT_EQ(storedRows(), QStringList{QStringLiteral("%1 room=20 parent=0 text").arg(kDepth + 1)});
}

}  // namespace
}  // namespace engine_impl_test
