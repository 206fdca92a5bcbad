/*
 * Checks the attachment engine against a real database: what it stores, which events it raises,
 * and what it logs when it refuses a call. Each test seeds rows through the fixture, which raises
 * nothing, then calls the engine and compares m_events with the exact list of expected lines.
 * Tests that need an event's payload set m_onEvent and copy values out during emission. Together
 * they pin down the difference between updating, recreating and moving a record, and between
 * single and bulk creation.
 */
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskDao.h"
#include "EngineTestFixture.h"
#include "LogCapture.h"
#include "UtcClock.h"

namespace engine_impl_test {
namespace {

class AttachmentEngineImplTest : public EngineTest {
 protected:
  // Messages 100 and 101 share room 10 while 200 sits in room 20, so a test can aim at another
  // message in the same room or in a different one. The base SetUp runs first because it creates
  // the engine and storage used here.
  void SetUp() override {
    EngineTest::SetUp();
    addUser(1);
    addRoom(10);
    addRoom(20);
    addMessage(messageOf(100, 1, 10));
    addMessage(messageOf(101, 1, 10));
    addMessage(messageOf(200, 1, 20));
    m_attachments = m_engine->attachmentEngine();
  }

  AttachmentEngine *m_attachments = nullptr;
};

TEST_F(AttachmentEngineImplTest, CreatesFromFieldsInTheMessagesRoom) {
  Attachment seen;
  // The cast has no type check, so it holds just while this test raises nothing but the created
  // event; the comparison with m_events at the end confirms that.
  m_onEvent = [&](const EngineEvent &event) {
    seen = static_cast<const AttachmentCreatedEngineEvent &>(event).attachment();
  };
  // Pins the time while it is in scope, so both timestamps can be compared exactly.
  const FixedUtcClock clock(1700000000000);
  const Attachment created = m_attachments->createAttachment(200, "report.pdf", 1234);

  ASSERT_FALSE(created.isNull());
  EXPECT_EQ(created.textMessageId(), 200);
  // No room was passed in: 20 comes from message 200.
  EXPECT_EQ(created.roomId(), 20);
  EXPECT_EQ(created.attachmentState(), AttachmentState::Initial);
  EXPECT_EQ(created.fileName(), "report.pdf");
  EXPECT_EQ(created.fileSize(), 1234);
  EXPECT_TRUE(created.fileChecksum().isEmpty());
  EXPECT_FALSE(created.properties().hasThumbnail());
  EXPECT_EQ(created.createdUtcMillis(), 1700000000000);
  EXPECT_EQ(created.lastModifiedUtcMillis(), 1700000000000);
  EXPECT_EQ(m_attachments->attachmentByAttachmentId(created.attachmentId()), created);
  EXPECT_EQ(seen, created);
  // The engine chose the id, so the expected line is built from the returned record. The flag
  // prints as 1 because a bool is formatted as a number.
  EXPECT_EQ(m_events,
            QStringList{QStringLiteral("AttachmentCreated %1 new=1").arg(created.attachmentId())});
}

TEST_F(AttachmentEngineImplTest, RefusalsLogAndChangeNothing) {
  // The one stored record that the rows collide with. The duplicate-id row names message 101
  // instead of 100, so an overwrite would show in the final comparison.
  addAttachment(attachmentOf(1, 100, 10));
  const struct {
    const char *label;
    std::function<void()> call;
    // The exact critical text. Where QDebug streams the id as a separate item there is a space
    // after the equals sign; where it prints a whole QString the text is wrapped in quotes
    // instead.
    QString log;
  } rows[] = {
      {"fields, unknown message",
       [&] { EXPECT_TRUE(m_attachments->createAttachment(999, "a", 1).isNull()); },
       "TextMessage not found by textMessageId= 999"},
      {"existing id", [&] { m_attachments->createAttachment(attachmentOf(1, 101, 10), true); },
       "Attachment already exists with attachmentId= 1"},
      {"unknown message", [&] { m_attachments->createAttachment(attachmentOf(2, 999, 10), true); },
       "\"TextMessage not found by textMessageId=999.\""},
      {"other room", [&] { m_attachments->createAttachment(attachmentOf(2, 100, 20), true); },
       "attachment.roomId() != textMessage.roomId()"},
      {"update unknown", [&] { m_attachments->updateAttachment(attachmentOf(3, 100, 10)); },
       "Attachment not found by attachmentId= 3"},
      {"state of unknown",
       [&] { m_attachments->updateAttachmentState(3, AttachmentState::Initial); },
       "Attachment not found by attachmentId= 3"},
      {"delete unknown", [&] { m_attachments->deleteAttachmentByAttachmentId(3); },
       "Attachment not found by attachmentId= 3"},
      {"move unknown", [&] { m_attachments->moveAttachmentToAnotherTextMessage(3, 100); },
       "\"Attachment not found by attachmentId=3.\""},
      {"move to unknown message",
       [&] { m_attachments->moveAttachmentToAnotherTextMessage(1, 999); },
       "\"TextMessage not found by textMessageId=999.\""},
      // A re-creation that would be refused must not delete the record (and its file) first.
      {"update to unknown message",
       [&] { m_attachments->updateAttachment(attachmentOf(1, 999, 10)); },
       "\"TextMessage not found by textMessageId=999.\""},
      {"update into another room",
       [&] { m_attachments->updateAttachment(attachmentOf(1, 200, 10)); },
       "attachment.roomId() != textMessage.roomId()"},
  };
  // Each row gets its own capture, so the list comparison demands exactly one critical message
  // from that call and nothing left over from the row before.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    test_support::LogCapture capture;
    row.call();
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.log});
  }
  // One check after the loop is enough, since no row may leave a trace: no event, still one row,
  // and record 1 equal in every compared field to what was seeded.
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(countRows("ATTACHMENT"), 1);
  EXPECT_EQ(m_attachments->attachmentByAttachmentId(1), attachmentOf(1, 100, 10));
}

TEST_F(AttachmentEngineImplTest, StateChangesOnlyWhenDifferent) {
  addAttachment(attachmentOf(1, 100, 10));
  test_support::LogCapture capture;
  // The record is already Initial, so the call ends with a debug line and no event.
  m_attachments->updateAttachmentState(1, AttachmentState::Initial);
  EXPECT_EQ(capture.texts(QtDebugMsg), QStringList{"Nothing to do"});
  EXPECT_TRUE(m_events.isEmpty());

  // Both start as Initial, so newState proves that the handler ran: it can become
  // ReadyForDownloadFromServerToClient just through the event. oldState alone would match even
  // without one.
  AttachmentState oldState = AttachmentState::Initial;
  AttachmentState newState = AttachmentState::Initial;
  m_onEvent = [&](const EngineEvent &event) {
    const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
    oldState = updated.oldAttachment().attachmentState();
    newState = updated.attachment().attachmentState();
  };
  // The seeded record carries 1000 as its modification time, so finding 1700000000000 afterwards
  // shows that a state change stamps the record.
  const FixedUtcClock clock(1700000000000);
  m_attachments->updateAttachmentState(1, AttachmentState::ReadyForDownloadFromServerToClient);
  EXPECT_EQ(m_events, QStringList{"AttachmentUpdated 1"});
  EXPECT_EQ(oldState, AttachmentState::Initial);
  EXPECT_EQ(newState, AttachmentState::ReadyForDownloadFromServerToClient);
  const Attachment stored = m_attachments->attachmentByAttachmentId(1);
  EXPECT_EQ(stored.attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
  EXPECT_EQ(stored.lastModifiedUtcMillis(), 1700000000000);
}

TEST_F(AttachmentEngineImplTest, UpdateWithAnotherMessageRecreatesTheRecord) {
  addAttachment(attachmentOf(1, 100, 10));
  // Equal to the stored record, as Initial is also the default of attachmentOf, and still an
  // update event is raised. Unlike updateAttachmentState, this call does not skip unchanged data.
  m_attachments->updateAttachment(attachmentOf(1, 100, 10, AttachmentState::Initial));
  // Message 101 is in the same room, so the change is accepted, but as a deletion from message 100
  // followed by a creation under the same id 1.
  m_attachments->updateAttachment(attachmentOf(1, 101, 10));
  EXPECT_EQ(m_events, (QStringList{"AttachmentUpdated 1", "AttachmentDeleted 1 of 100",
                                   "AttachmentCreated 1 new=1"}));
  EXPECT_EQ(m_attachments->attachmentByAttachmentId(1).textMessageId(), 101);
}

TEST_F(AttachmentEngineImplTest, DeletingRemovesTheTransferTasksWithoutTaskEvents) {
  addAttachment(attachmentOf(1, 100, 10));
  // A second attachment on the same message shows that deletion goes by attachment id: one
  // ATTACHMENT row must remain.
  addAttachment(attachmentOf(2, 100, 10));
  m_storage->attachmentUploadTaskDao()->insertOrReplaceAttachmentUploadTask(
      AttachmentUploadTask(1, "/up", AttachmentUploadTaskState::Active));
  m_storage->attachmentDownloadTaskDao()->insertOrReplaceAttachmentDownloadTask(
      AttachmentDownloadTask(1, "/down", AttachmentDownloadTaskState::Active));
  m_attachments->deleteAttachmentByAttachmentId(1);
  // The exact list proves that the two task rows disappear silently. A listener that tracks
  // transfers has to react to the attachment's own deletion event.
  EXPECT_EQ(m_events, QStringList{"AttachmentDeleted 1 of 100"});
  EXPECT_EQ(countRows("ATTACHMENT"), 1);
  EXPECT_EQ(countRows("ATTACHMENT_UPLOAD_TASK"), 0);
  EXPECT_EQ(countRows("ATTACHMENT_DOWNLOAD_TASK"), 0);
}

TEST_F(AttachmentEngineImplTest, DeletesARoomsAttachmentsInARange) {
  for (const qint64 id : {1, 2, 3}) {
    addAttachment(attachmentOf(id, 100, 10));
  }
  addAttachment(attachmentOf(4, 200, 20));
  // Of room 10's ids 1, 2 and 3 the range takes 2 and 3, each with its own event. Id 4 lies in
  // room 20, so it survives whether or not the range includes its end. Records 1 and 4 remain,
  // hence the count of 2.
  m_attachments->deleteAttachmentsByRoomIdAndRange(10, EntityIdRange(2, 4));
  EXPECT_EQ(m_events, (QStringList{"AttachmentDeleted 2 of 100", "AttachmentDeleted 3 of 100"}));
  EXPECT_EQ(m_attachments->attachmentCount(), 2);
}

TEST_F(AttachmentEngineImplTest, MovingFollowsTheMessageIntoItsRoom) {
  addAttachment(attachmentOf(1, 100, 10, AttachmentState::ReadyForDownloadFromServerToClient));
  Attachment old;
  m_onEvent = [&](const EngineEvent &event) {
    old = static_cast<const AttachmentUpdatedEngineEvent &>(event).oldAttachment();
  };
  // updateAttachment refuses a message from another room, but this call takes the room from the
  // target: message 200 changes room 10 to 20. The state is kept, and a single update event
  // replaces the deletion and creation pair.
  m_attachments->moveAttachmentToAnotherTextMessage(1, 200);
  const Attachment moved = m_attachments->attachmentByAttachmentId(1);
  EXPECT_EQ(moved.textMessageId(), 200);
  EXPECT_EQ(moved.roomId(), 20);
  EXPECT_EQ(moved.attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
  EXPECT_EQ(old.roomId(), 10);
  EXPECT_EQ(m_events, QStringList{"AttachmentUpdated 1"});
  // The lookup by message has to find the record under its new message as well.
  EXPECT_EQ(m_attachments->attachmentsByTextMessageId(200).attachmentIds(), QList<qint64>{1});
}

TEST_F(AttachmentEngineImplTest, BulkFormCreatesNewAndUpdatesStored) {
  addAttachment(attachmentOf(1, 100, 10));
  // Id 1 is stored and becomes an update, id 2 is not and becomes a creation. Bulk creations are
  // announced with new=0, whereas createAttachment from fields gives new=1.
  m_attachments->createOrUpdateAttachments(
      AttachmentSet({attachmentOf(1, 100, 10, AttachmentState::ReadyForDownloadFromServerToClient),
                     attachmentOf(2, 101, 10)}));
  EXPECT_EQ(m_events, (QStringList{"AttachmentUpdated 1", "AttachmentCreated 2 new=0"}));
  // Id 3 does not exist and is left out of the result, so three requested ids give two records.
  EXPECT_EQ(m_attachments->attachmentsByAttachmentIds(FlatSet<qint64>({1, 2, 3})).size(), 2);
}

TEST_F(AttachmentEngineImplTest, PagesOfARoom) {
  for (const qint64 id : {1, 2, 3}) {
    addAttachment(attachmentOf(id, 100, 10));
  }
  EXPECT_EQ(m_attachments->attachmentIdToLastModifiedByRoomId(10).size(), 3);
  // Ids 2 and 3 fall in the range and 1 does not; an end far beyond the last id is accepted.
  EXPECT_EQ(
      m_attachments->attachmentIdToLastModifiedByRoomIdAndRange(10, EntityIdRange(2, 9)).size(), 2);
  // The page list must match the one cut from the full id map. Three entries at two per page give
  // two pages, the second one part full.
  EXPECT_EQ(m_attachments->attachmentPageListByRoomId(10, 2),
            m_attachments->attachmentIdToLastModifiedByRoomId(10).toEntityPageList(2));
  EXPECT_EQ(m_attachments->attachmentPageListByRoomId(10, 2).size(), 2);
}

}  // namespace
}  // namespace engine_impl_test
