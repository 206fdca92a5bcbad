#include <functional>

#include "EngineTestFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"

namespace engine_impl_test {
namespace {

class TextMessageEngineImplTest : public EngineTest {
 protected:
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
    addMessage(messageOf(5, 1, 10));
    addMessage(messageOf(6, 2, 10, 5));
    addMessage(messageOf(7, 1, 10, 5));
    addAttachment(attachmentOf(60, 6, 10));
    addAttachment(attachmentOf(50, 5, 10));
  }

  TextMessageEngine *m_messages = nullptr;
};

TEST_F(TextMessageEngineImplTest, FieldWiseCreationIsReadByItsSenderOnly) {
  TextMessageProperties properties;
  TextMessageReadTimestamps passedIn;
  passedIn.setReadTimestamp(2, 5);
  passedIn.setReadTimestamp(1, 6);
  properties.setTextMessageReadTimestamps(passedIn);
  properties.setIssueAssignees({2});

  TextMessageSet seen;
  m_onEvent = [&](const EngineEvent &event) {
    seen = static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages();
  };
  const FixedUtcClock clock(1700000000000);
  const qint64 id = m_messages->createTextMessage(1, 10, 0, TextMessageType::Issue,
                                                  TextMarkupType::TextPlain, "hello", properties);

  const TextMessage stored = m_messages->textMessageByTextMessageId(id);
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.createdUtcMillis(), 1700000000000);
  EXPECT_EQ(stored.lastModifiedUtcMillis(), 1700000000000);
  EXPECT_EQ(stored.properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
            (QMap<qint64, qint64>{{1, 1700000000000}}));
  EXPECT_EQ(stored.properties().issueAssignees(), QList<qint64>{2});
  EXPECT_EQ(stored.textMessageType(), TextMessageType::Issue);
  EXPECT_EQ(stored.text(), "hello");
  EXPECT_EQ(m_events, QStringList{QStringLiteral("MessagesCreated {%1} new=1").arg(id)});
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.at(0), stored);
}

TEST_F(TextMessageEngineImplTest, FieldWiseCreationForAMissingRoomStillReturnsTheId) {
  test_support::LogCapture capture;
  const qint64 id =
      m_messages->createTextMessage(1, 99, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    "lost", TextMessageProperties());
  EXPECT_GT(id, 0);
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 0);
  EXPECT_TRUE(m_events.isEmpty());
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
    test_support::LogCapture capture;
    m_messages->createTextMessage(row.message);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.log});
  }
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).text(), "original");
}

TEST_F(TextMessageEngineImplTest, UpdateOfTextCarriesTheOldMessage) {
  addMessage(messageOf(5, 1, 10, 0, "before"));
  QString oldText;
  m_onEvent = [&](const EngineEvent &event) {
    oldText =
        static_cast<const TextMessagesUpdatedEngineEvent &>(event).oldTextMessages().at(0).text();
  };
  m_messages->updateTextMessage(messageOf(5, 1, 10, 0, "after"));
  EXPECT_EQ(m_events, QStringList{"MessagesUpdated {5} old={5}"});
  EXPECT_EQ(oldText, "before");
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).text(), "after");
}

TEST_F(TextMessageEngineImplTest, UpdateIntoAnotherRoomReplacesTheDiscussion) {
  addDiscussion();
  test_support::LogCapture capture;
  m_messages->updateTextMessage(messageOf(5, 1, 20, 0, "moved"));
  EXPECT_EQ(capture.texts(QtWarningMsg),
            QStringList{"TextMessage database keys or parent changed"});
  EXPECT_EQ(m_events, (QStringList{"AttachmentDeleted 60 of 6", "MessageDeleted 6",
                                   "MessageDeleted 7", "AttachmentDeleted 50 of 5",
                                   "MessageDeleted 5", "MessagesUpdated {5} old={5}"}));
  EXPECT_EQ(m_messages->textMessageByTextMessageId(5).roomId(), 20);
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 1);
  EXPECT_EQ(countRows("ATTACHMENT"), 0);
}

TEST_F(TextMessageEngineImplTest, UpdateRefusalsKeepTheStoredDiscussion) {
  addDiscussion();
  {
    test_support::LogCapture capture;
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
    EXPECT_EQ(capture.texts(QtCriticalMsg), (QStringList{row.log, row.log}));
    EXPECT_TRUE(capture.texts(QtWarningMsg).isEmpty());
  }
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(countRows("TEXT_MESSAGE"), 3);
  EXPECT_EQ(countRows("ATTACHMENT"), 2);
}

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
  m_onEvent = [&](const EngineEvent &event) {
    deleted = static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage();
  };
  m_messages->deleteTextMessageByTextMessageId(5);
  EXPECT_EQ(deleted, messageOf(5, 1, 10, 0, "gone"));

  test_support::LogCapture capture;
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
  m_messages->deleteTextMessagesByUserId(2);
  EXPECT_EQ(m_events, (QStringList{"MessageDeleted 11", "MessageDeleted 13"}));

  m_events.clear();
  m_messages->deleteTextMessagesByRoomIdAndRange(20, EntityIdRange(10, 12));
  EXPECT_EQ(m_events, QStringList{"MessageDeleted 12"});
  EXPECT_EQ(m_messages->textMessageByTextMessageId(9).roomId(), 20);
}

// Where the storage cache holds room 10's chart. A deletion that kept a copy of the chart alive
// across a row delete makes the cache copy the whole chart to change it, once per message.
TEST_F(TextMessageEngineImplTest, DeletionsChangeTheCachedChartInPlace) {
  const auto cachedChartData = [this]() -> const void * {
    TextMessageDao *dao = m_storage->textMessageDao();
    return &dao->selectTextMessageTreeByRoomId(10).topLevelTextMessageIds();
  };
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
    m_storage->attachmentDao()->deleteAttachmentsByRoomId(10);
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(10);
    addDiscussion();
    addMessage(messageOf(8, 2, 10));
    const void *before = cachedChartData();
    row.deletion();
    EXPECT_TRUE(m_messages->textMessageByTextMessageId(6).isNull());
    EXPECT_EQ(cachedChartData(), before);
  }
}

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

TEST_F(TextMessageEngineImplTest, BulkStoringReplacesAMessageWhoseParentChanged) {
  addDiscussion();
  m_messages->createOrUpdateTextMessages(TextMessageSet(messageOf(6, 2, 10, 0, "promoted")));
  EXPECT_EQ(m_events, (QStringList{"AttachmentDeleted 60 of 6", "MessageDeleted 6",
                                   "MessagesCreated {6} new=0"}));
  EXPECT_FALSE(m_messages->textMessageByTextMessageId(6).hasParentTextMessage());
}

}  // namespace
}  // namespace engine_impl_test
