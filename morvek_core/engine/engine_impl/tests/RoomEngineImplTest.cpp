/*
 * Exercises rooms from creation to deletion: the checks before a room is written, private rooms
 * between two users, lookups by member, and the removal of a room or of its chat history. The
 * fixture's static builders make plain values for the engine, while the add helpers put rows in
 * place without leaving an entry in m_domainEvents. A test sets up its rows, calls the engine and
 * then compares the log, the recorded events and the remaining rows. A derived fixture adds a
 * fixed set of threads for the history tests, and two of those rebuild the database between
 * passes.
 */
#include <QCoreApplication>
#include <QFile>

#include "ChatHistoryClearedEngineEvent.h"
#include "DomainEngineTestFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RoomPictureDao.h"
#include "TextMessageEngine.h"

namespace engine_impl_test {
namespace {

class RoomEngineImplTest : public DomainEngineTest {
 protected:
  void SetUp() override {
    DomainEngineTest::SetUp();
    m_rooms = m_engine->roomEngine();
  }

  static Room roomOf(qint64 roomId, RoomType roomType = RoomType::Public) {
    return Room(roomId, roomType, QStringLiteral("team"), RoomProperties(), 1000, 1000);
  }

  // Only builds the value. The room id is given separately from the room, so a test can pair a
  // room with a relation to a different one.
  static UserToRoomRelation relationOf(qint64 userId, qint64 roomId) {
    return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
  }

  // The sender is user 1 in every message, and both times are equal. A parent id of 0 makes a
  // top-level message.
  static TextMessage messageAt(qint64 textMessageId, qint64 roomId, qint64 parentTextMessageId,
                               qint64 createdUtcMillis) {
    return TextMessage(textMessageId, 1, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("text"),
                       TextMessageProperties(), createdUtcMillis, createdUtcMillis);
  }

  QList<qint64> storedTextMessageIds() {
    return m_storage->textMessageDao()->selectAllTextMessageIds().list();
  }

  RoomEngine *m_rooms = nullptr;
};

TEST_F(RoomEngineImplTest, CreateRoomChecksEverythingBeforeItWrites) {
  addUser(1);
  addRoom(10);
  // Each row breaks one rule of createRoom. The unknown member comes second, after a valid one, so
  // an engine that wrote while checking would leave a room or a relation behind and fail the
  // counts below.
  const struct {
    const char *label;
    Room room;
    QList<UserToRoomRelation> relations;
    // Compared as a prefix, since the log line for the null room goes on after this text.
    QString log;
  } rows[] = {
      {"null room", Room(), {relationOf(1, 0)}, "Wrong room argument:"},
      {"no relation", roomOf(20), {}, "Wrong userToRoomRelations argument: is empty"},
      {"room exists", roomOf(10), {relationOf(1, 10)}, "Room already exists with roomId= 10"},
      {"second member unknown",
       roomOf(20),
       {relationOf(1, 20), relationOf(99, 20)},
       "Wrong UserToRoomRelation: user not found by userId: 99"},
      {"member of another room",
       roomOf(20),
       {relationOf(1, 21)},
       "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    test_support::LogCapture capture;
    m_rooms->createRoom(row.room, UserToRoomRelationSet(row.relations));
    const QStringList logs = capture.texts(QtCriticalMsg);
    // Exactly one line means that the first failed check ends the call.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.first().startsWith(row.log)) << logs.first().toStdString();
  }
  // The one room is room 10 from the setup, so no refused call has written anything.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ROOM"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM USER_TO_ROOM_RELATION"), 0);
  EXPECT_TRUE(m_domainEvents.isEmpty());

  // Room 20 was refused in three rows above and is accepted now, so those refusals left nothing
  // that blocks the id.
  m_rooms->createRoom(roomOf(20), UserToRoomRelationSet({relationOf(1, 20)}));
  EXPECT_EQ(m_domainEvents, QStringList{"RoomCreated 20"});
  EXPECT_TRUE(m_rooms->isUserInRoom(1, 20));
}

TEST_F(RoomEngineImplTest, CreatePrivateRoomEdgeCases) {
  addUser(1);
  addUser(2);
  // Every call of nextRoomId uses up an id, including this one. The test counts from firstId: the
  // first refusal takes none, so the next call gives +1. The second refusal uses +2, the call
  // after it gives +3, and the room that is finally created gets +4.
  const qint64 firstId = m_rooms->nextRoomId();
  {
    test_support::LogCapture capture;
    m_rooms->createPrivateRoom(1, 99);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"\"User not found by user-id=99\""});
  }
  // No id was taken for it.
  EXPECT_EQ(m_rooms->nextRoomId(), firstId + 1);
  {
    test_support::LogCapture capture;
    // The unknown user is now the first argument. The early check that caught 99 as the second
    // argument does not stop it, and the log line is the one from createRoom's member check.
    m_rooms->createPrivateRoom(99, 1);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"Wrong UserToRoomRelation: user not found by userId: 99"});
  }
  // This one took an id before createRoom refused.
  EXPECT_EQ(m_rooms->nextRoomId(), firstId + 3);
  EXPECT_TRUE(m_domainEvents.isEmpty());

  m_rooms->createPrivateRoom(1, 2);
  // The room was created for (1, 2) and is looked up as (2, 1), so the order of the two users must
  // not matter. The refusal further down relies on the same rule.
  const Room room = m_rooms->findPrivateRoomByUserIds(2, 1);
  ASSERT_FALSE(room.isNull());
  EXPECT_EQ(room.roomId(), firstId + 4);
  EXPECT_EQ(room.roomType(), RoomType::Private);
  EXPECT_TRUE(room.roomName().isEmpty());
  EXPECT_EQ(m_domainEvents, QStringList{QStringLiteral("RoomCreated %1").arg(room.roomId())});
  {
    test_support::LogCapture capture;
    m_rooms->createPrivateRoom(2, 1);
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Private room already exists"});
  }

  // With itself: the two equal relations collapse into one.
  m_rooms->createPrivateRoom(1, 1);
  const RoomSet ownRooms = m_rooms->roomsByUserIdAndRoomType(1, RoomType::Private);
  ASSERT_EQ(ownRooms.size(), 2);
  // Rooms come in ascending order of id. The room with itself was created last, so it is the
  // second one.
  const qint64 selfRoomId = ownRooms.at(1).roomId();
  EXPECT_EQ(m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(selfRoomId)
                .userIds()
                .list(),
            QList<qint64>{1});
  // The room just made exists, yet a search for user 1 with user 1 does not return it.
  EXPECT_TRUE(m_rooms->findPrivateRoomByUserIds(1, 1).isNull());
}

TEST_F(RoomEngineImplTest, FindPrivateRoomSkipsPublicRoomsAndTakesTheSmallestId) {
  addUser(1);
  addUser(2);
  addUser(3);
  addRoom(10);
  // Room 30 is added before 20, so a search in order of insertion would return the wrong one. Room
  // 10 has the smallest id and both members too, but it is public and must be passed over.
  addRoom(30, RoomType::Private);
  addRoom(20, RoomType::Private);
  for (const qint64 roomId : {10, 20, 30}) {
    addMember(1, roomId);
    addMember(2, roomId);
  }
  addMember(3, 10);
  EXPECT_EQ(m_rooms->findPrivateRoomByUserIds(1, 2).roomId(), 20);
  // Users 1 and 3 share only room 10, which is public.
  EXPECT_TRUE(m_rooms->findPrivateRoomByUserIds(1, 3).isNull());
  EXPECT_EQ(m_rooms->roomIdsByUserIdAndRoomType(1, RoomType::Private).list(),
            (QList<qint64>{20, 30}));
  EXPECT_EQ(m_rooms->roomsByUserId(3).roomIds(), QList<qint64>{10});
  EXPECT_TRUE(m_rooms->roomsByUserId(99).isEmpty());
  // The unknown id 99 is left out without failing the call, and the result is ordered by id, not
  // by request.
  EXPECT_EQ(m_rooms->roomsByRoomIds({30, 99, 10}).roomIds(), (QList<qint64>{10, 30}));
  EXPECT_FALSE(m_rooms->isUserInRoom(3, 20));
}

TEST_F(RoomEngineImplTest, MembershipOfARoomWithoutRowIsSkippedAndEndsThePrivateRoomSearch) {
  addUser(1);
  addUser(2);
  addRoom(20, RoomType::Private);
  addMember(1, 20);
  addMember(2, 20);
  // Only a write around the foreign key leaves such rows: once the turn is committed, the key
  // is switched off for one raw insert.
  QCoreApplication::processEvents();
  SQLiteDatabase &database = m_sqliteStorage->sqliteDatabase();
  database.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
  // Both users become members of room 5, which has no row. As 5 is smaller than 20, a search in
  // order of id meets it before the real private room.
  database.exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) "
                               "VALUES (1, 5, x''), (2, 5, x'')"));
  database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  // The raw insert went past the storage cache, so relations cached earlier could hide the new
  // rows.
  m_engine->clearStorageCache();

  EXPECT_EQ(m_rooms->roomsByUserId(1).roomIds(), QList<qint64>{20});
  EXPECT_FALSE(m_rooms->isUserInRoom(1, 5));
  test_support::LogCapture capture;
  // Room 20 would match, but the search stops with a log line at room 5. The list of rooms above
  // just skips the same broken membership.
  EXPECT_TRUE(m_rooms->findPrivateRoomByUserIds(1, 2).isNull());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"Foreign key violation. Must never happen."});
}

TEST_F(RoomEngineImplTest, DeleteRoomRaisesItsEventsInOrder) {
  addUser(1);
  addUser(2);
  addUser(3);
  addRoom(10);
  // Room 11 is the control: its member, message, attachment and upload task must all outlast the
  // deletion of room 10.
  addRoom(11);
  addMember(1, 10);
  addMember(2, 10);
  addMember(3, 11);
  addMessage(messageOf(100, 1, 10));
  addMessage(messageOf(101, 2, 10, 100));
  addMessage(messageOf(110, 3, 11));
  addAttachment(attachmentOf(1000, 100, 10));
  addAttachment(attachmentOf(1001, 101, 10));
  addAttachment(attachmentOf(1100, 110, 11));
  addUploadTask(1000);
  addDownloadTask(1001);
  addUploadTask(1100);
  m_storage->roomPictureDao()->insertOrReplaceRoomPicture(
      RoomPicture(10, "png", RoomPictureProperties(), 1000, 1000));

  test_support::LogCapture debugLines;
  m_rooms->deleteRoomByRoomId(10);
  // Dependent things are announced before the room: the picture, the tasks, the relations and then
  // the room itself. Each relation event and the room event name both members, so the users to
  // notify have to be gathered before the relations are deleted.
  EXPECT_EQ(m_domainEvents,
            (QStringList{"RoomPictureDeletedEngineEvent[m_roomId=10]", "UploadTaskDeleted 1000",
                         "DownloadTaskDeleted 1001", "RelationDeleted 1:10 notify={1,2}",
                         "RelationDeleted 2:10 notify={1,2}",
                         "RoomDeletedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=2, "
                         "m_usersToNotify={1,2}]"}));
  EXPECT_EQ(storedTextMessageIds(), QList<qint64>{110});
  EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ROOM_PICTURE"), 0);
  EXPECT_EQ(m_rooms->allRooms().roomIds(), QList<qint64>{11});

  // Emptied so that the last check sees only events of the three calls below.
  m_domainEvents.clear();
  test_support::LogCapture capture;
  // With the room gone, deleting, updating and clearing each log the same line and raise nothing.
  m_rooms->deleteRoomByRoomId(10);
  m_rooms->updateRoom(roomOf(10));
  m_rooms->clearChatHistory(10, TimeRange(0, 5000));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList(3, "\"Room not found by roomId=10.\""));
  EXPECT_TRUE(m_domainEvents.isEmpty());
}

class ClearChatHistoryTest : public RoomEngineImplTest {
 protected:
  // Room 10 with members 1 and 2: top-level messages 1 (created at 1000), 2 (2000), 4 (3000)
  // and 6 (4000); replies 3 and 5 to message 2, written at 5000; reply 7 to message 6.
  // Attachments 100 on message 2, 101 on reply 5 (with a download task), 102 on message 6.
  void SetUp() override {
    RoomEngineImplTest::SetUp();
    addUser(1);
    addUser(2);
    addUser(3);
    addRoom(10);
    addRoom(11);
    addMember(1, 10);
    addMember(2, 10);
    addMember(3, 11);
    addMessage(messageAt(1, 10, 0, 1000));
    addMessage(messageAt(2, 10, 0, 2000));
    // Replies 3 and 5 are later than some ranges used below while their parent lies inside them.
    // Their ids also sit between those of other threads, so neither time nor id order can stand in
    // for the parent link.
    addMessage(messageAt(3, 10, 2, 5000));
    addMessage(messageAt(4, 10, 0, 3000));
    addMessage(messageAt(5, 10, 2, 5000));
    addMessage(messageAt(6, 10, 0, 4000));
    addMessage(messageAt(7, 10, 6, 4500));
    // Created at the same moment as message 2 but in room 11, so a removal that went by time alone
    // would take it as well.
    addMessage(messageAt(8, 11, 0, 2000));
    addAttachment(attachmentOf(100, 2, 10));
    addAttachment(attachmentOf(101, 5, 10));
    addAttachment(attachmentOf(102, 6, 10));
    addDownloadTask(101);
  }
};

TEST_F(ClearChatHistoryTest, RemovesTheTopLevelMessagesOfTheRangeWithTheirReplies) {
  // Only the times of top-level messages are held against the range. From 4100 to 9000 there are
  // replies 3, 5 and 7 but no top-level message, so nothing goes. From 2000 to 4000 lie messages 2
  // and 4, which take replies 3 and 5 along, while 6 at exactly 4000 stays. Attachments 100 and
  // 101 go with them, hence the size of 2.
  const struct {
    const char *label;
    TimeRange timeRange;
    QList<qint64> remaining;
    // An empty list means that a call which removes nothing raises no event either.
    QStringList events;
  } rows[] = {
      {"no top-level message in the range", TimeRange(4100, 9000), {1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {"end is exclusive, replies after the end go too",
       TimeRange(2000, 4000),
       {1, 6, 7, 8},
       {"DownloadTaskDeleted 101",
        "ChatHistoryClearedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=2, "
        "m_usersToNotify={1,2}]"}},
      {"whole history",
       TimeRange(0, 10000),
       {8},
       {"DownloadTaskDeleted 101",
        "ChatHistoryClearedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=3, "
        "m_usersToNotify={1,2}]"}},
  };
  test_support::LogCapture debugLines;
  bool isFirstRow = true;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // SetUp adds the same ids again, so the file with the old rows must be gone before it runs.
    // The recorded events are emptied too, because each row compares the complete list.
    if (!isFirstRow) {
      // A fresh database with the same rows.
      TearDown();
      ASSERT_TRUE(QFile::remove(m_databaseFilePathName));
      m_domainEvents.clear();
      SetUp();
    }
    isFirstRow = false;
    m_rooms->clearChatHistory(10, row.timeRange);
    EXPECT_EQ(storedTextMessageIds(), row.remaining);
    EXPECT_EQ(m_domainEvents, row.events);
  }
}

TEST_F(ClearChatHistoryTest, WholeRangeLeavesNoMessageAttachmentOrTaskOfTheRoom) {
  FlatSet<qint64> deletedAttachmentIds;
  // The recorded text gives just the number of deleted attachments, so the ids are picked out of
  // the event itself. The handler refers to the local set above and is usable only while this test
  // body runs.
  m_onEvent = [&](const EngineEvent &event) {
    if (event.type().value() == EngineEventType::ChatHistoryClearedEngineEvent) {
      deletedAttachmentIds =
          static_cast<const ChatHistoryClearedEngineEvent &>(event).deletedAttachmentIds();
    }
  };
  test_support::LogCapture debugLines;
  m_rooms->clearChatHistory(10, TimeRange(0, 10000));
  EXPECT_EQ(deletedAttachmentIds.list(), (QList<qint64>{100, 101, 102}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE ROOM_ID = 10"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT"), 0);
  // Attachment 101 had a download task, which must not outlive it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK"), 0);
  // Clearing the history empties the room but keeps its row.
  EXPECT_FALSE(m_rooms->roomByRoomId(10).isNull());
}

// Room 11 gets top-level message 15 (attachment 150, reply 16) among room 10's ids, and room 10
// a newer top-level message 20. A member of room 10 names 15 as the parent of a reply: the
// engine refuses it; planted past the engine, clearing room 10 still leaves room 11's thread
// alone, whether room 10's chart was cached before the reply came or is read after it.
TEST_F(ClearChatHistoryTest, LeavesAnotherRoomsThreadNamedByAReplyAlone) {
  // The cached case runs on the rows from the fixture. The second pass starts from a rebuilt
  // database, so that nothing cached or planted in the first can influence it.
  for (const bool isChartCached : {true, false}) {
    SCOPED_TRACE(isChartCached ? "chart cached" : "chart read after the reply");
    if (!isChartCached) {
      TearDown();
      ASSERT_TRUE(QFile::remove(m_databaseFilePathName));
      m_domainEvents.clear();
      SetUp();
    }
    // The time 2500 lies inside the range cleared below, so only the room keeps this thread from
    // being deleted.
    addMessage(messageAt(15, 11, 0, 2500));
    addMessage(messageAt(16, 11, 15, 2600));
    addAttachment(attachmentOf(150, 15, 11));
    addMessage(messageAt(20, 10, 0, 6000));
    TextMessageEngine *textMessages = m_engine->textMessageEngine();
    // Reading the chart once is what puts it in the cache before the reply arrives. The other pass
    // leaves this out.
    if (isChartCached) {
      EXPECT_FALSE(textMessages->textMessageTreeByRoomId(10).isNull());
    }
    {
      test_support::LogCapture capture;
      textMessages->createTextMessage(messageAt(21, 10, 15, 7000));
      EXPECT_EQ(capture.texts(QtCriticalMsg),
                QStringList{"\"TextMessage belongs to another room, textMessageId=15.\""});
    }
    addMessage(messageAt(21, 10, 15, 7000));
    // Message 15 is a top-level message of room 11. The planted reply names it as parent, but that
    // must not make it a thread of room 10.
    EXPECT_FALSE(textMessages->textMessageTreeByRoomId(10).topLevelTextMessageIds().contains(15));

    test_support::LogCapture debugLines;
    m_rooms->clearChatHistory(10, TimeRange(0, 10000));
    // The three attachments are 100, 101 and 102, so 150 of room 11 is not counted. Only the last
    // event is compared, because the download task of 101 is announced as well.
    EXPECT_EQ(m_domainEvents.last(),
              "ChatHistoryClearedEngineEvent[m_roomId=10, m_deletedAttachmentIds.size()=3, "
              "m_usersToNotify={1,2}]");
    // Messages 8, 15 and 16 are the three that stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE ROOM_ID = 11"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTACHMENT WHERE ATTACHMENT_ID = 150"), 1);
    // A parent id below 1 marks a top-level message. Reply 21 has parent 15 and falls outside this
    // query, so the test says nothing about whether it stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE ROOM_ID = 10 AND "
                    "PARENT_TEXT_MESSAGE_ID < 1"),
              0);
  }
}

}  // namespace
}  // namespace engine_impl_test
