/*
 * Tests the attachment DAO and the upload and download task DAOs against a real database. The
 * fixture first stores the users, rooms and text messages that attachments refer to, so each test
 * only adds attachments through the insert helper. The tests then check raw column storage,
 * foreign keys, id allocation, ordering, range bounds, checksums and bulk deletes. Because the
 * expected ids follow from who wrote which message in which room, changing the fixture's messages
 * changes many of the results.
 */
#include "EntityPageList.h"
#include "RemainingTablesFixture.h"

using namespace storage_impl_test;

namespace {

// SHA-1 over the page digests of the little-endian pairs (3, 30), (5, 50) | (9, 90), and of
// empty input: python3 hashlib.
const QByteArray kPagesOf3And5Then9 =
    QByteArray::fromHex("f603213a83646d7914611c044269d0b2ea1d2137");
const QByteArray kEmptyDigest = QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");

// Users 1 and 2, rooms 1 and 2; message 1 by user 1 in room 1, 2 by user 1 in room 2, 3 by
// user 2 in room 1.
class AttachmentDaoTest : public RemainingTablesTest {
 protected:
  // The base fixture must be set up first, as it provides the DAOs used here. Users and rooms go
  // in before the messages that refer to them.
  void SetUp() override {
    RemainingTablesTest::SetUp();
    userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("u1")));
    userDao()->insertOrReplaceUser(userOf(2, QStringLiteral("u2")));
    roomDao()->insertOrReplaceRoom(roomOf(1));
    roomDao()->insertOrReplaceRoom(roomOf(2));
    textMessageDao()->insertTextMessage(messageOf(1, 1, 1));
    textMessageDao()->insertTextMessage(messageOf(2, 1, 2));
    textMessageDao()->insertTextMessage(messageOf(3, 2, 1));
  }
  // The message and the room are passed separately, so a test can make either one invalid. The
  // modification time matters only to the tests that pass it.
  void insert(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
              qint64 lastModifiedUtcMillis = 2000) {
    attachmentDao()->insertAttachment(
        attachmentOf(attachmentId, textMessageId, roomId, lastModifiedUtcMillis));
  }
  static QList<qint64> idsOf(const AttachmentSet &attachments) {
    return attachments.attachmentIds();
  }
};

}  // namespace

TEST_F(AttachmentDaoTest, RowsComeBackWhole) {
  const Attachment attachment = attachmentOf(4, 1, 1);
  attachmentDao()->insertAttachment(attachment);
  EXPECT_EQ(attachmentDao()->selectAttachmentByAttachmentId(4), attachment);
  // Looks past the DAO at the stored types: the state must be an integer and the checksum a blob.
  // The checksum 00FF10 starts with a zero byte, so it would come back cut short if it were
  // handled as a C string.
  EXPECT_EQ(queryRows(database(),
                      QStringLiteral("SELECT typeof(ATTACHMENT_STATE), ATTACHMENT_STATE, "
                                     "typeof(FILE_CHECKSUM), hex(FILE_CHECKSUM) FROM ATTACHMENT"),
                      4),
            QStringList{QStringLiteral("integer|8|blob|00FF10")});

  // Keeps id 4 and room 1 but moves the attachment to message 3 and gives it a new name, size and
  // times, so an update that skipped one of those columns would fail the comparison.
  const Attachment updated(4, 3, 1, AttachmentState::ReadyForDownloadFromServerToClient,
                           QStringLiteral("renamed.bin"), 7, QByteArray("digest"),
                           AttachmentProperties(false), 1001, 3000);
  attachmentDao()->updateAttachment(updated);
  EXPECT_EQ(attachmentDao()->selectAttachmentByAttachmentId(4), updated);
  // Neither an update nor a delete of a missing id reports anything.
  attachmentDao()->updateAttachment(attachmentOf(99, 1, 1));
  attachmentDao()->deleteAttachmentByAttachmentId(99);
  // Still 1: updating the missing id 99 did not insert a row, and deleting it did not remove
  // attachment 4.
  EXPECT_EQ(attachmentDao()->countAttachments(), 1);

  attachmentDao()->deleteAttachmentByAttachmentId(4);
  EXPECT_TRUE(attachmentDao()->selectAttachmentByAttachmentId(4).isNull());
  EXPECT_EQ(attachmentDao()->countAttachments(), 0);
}

TEST_F(AttachmentDaoTest, InsertRefusesAnExistingIdAndMissingReferences) {
  insert(1, 1, 1);
  // Each of the three inserts breaks one rule only: here id 1 is taken, then message 42 is
  // missing, then room 42 is missing.
  EXPECT_THROW(insert(1, 3, 1), DataLayerException);
  EXPECT_THROW(insert(2, 42, 1), DataLayerException);
  EXPECT_THROW(insert(3, 1, 42), DataLayerException);
  // The refused insert of id 1 named message 3, so finding message 1 proves the stored row was not
  // overwritten.
  EXPECT_EQ(attachmentDao()->selectAttachmentByAttachmentId(1), attachmentOf(1, 1, 1));
  EXPECT_EQ(attachmentDao()->countAttachments(), 1);
}

TEST_F(AttachmentDaoTest, IdsComeFromTheCounter) {
  EXPECT_EQ(attachmentDao()->nextAttachmentId(), 1);
  EXPECT_EQ(attachmentDao()->nextAttachmentId(), 2);
  // The counter holds the next id to hand out, so it stands at 3 after 1 and 2 were given.
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE "
                                                  "ENTITY_TYPE = 5")),
            3);
}

TEST_F(AttachmentDaoTest, SetsAreAscendingAndOncePerId) {
  // Inserted out of order on purpose, so that ascending results cannot come from insertion order.
  insert(7, 1, 1);
  insert(3, 1, 1);
  insert(5, 3, 1);
  EXPECT_EQ(idsOf(attachmentDao()->selectAttachmentsByTextMessageId(1)), QList<qint64>({3, 7}));
  EXPECT_TRUE(attachmentDao()->selectAttachmentsByTextMessageId(2).isEmpty());

  // Id 7 is asked for twice and 42 does not exist: the duplicate collapses and the unknown id is
  // skipped.
  EXPECT_EQ(idsOf(attachmentDao()->selectAttachmentsByAttachmentIds({7, 3, 7, 42})),
            QList<qint64>({3, 7}));
  EXPECT_TRUE(attachmentDao()->selectAttachmentsByAttachmentIds({}).isEmpty());
  EXPECT_EQ(attachmentDao()->selectAttachmentsByAttachmentIds({5}).at(0), attachmentOf(5, 3, 1));
}

TEST_F(AttachmentDaoTest, LastModifiedMapsHonourRoomAndBothBounds) {
  insert(3, 1, 1, 30);
  insert(5, 3, 1, 50);
  // The only attachment in room 2; its id lies between those of room 1, so a query that ignored
  // the room would return it.
  insert(6, 2, 2, 60);
  insert(9, 1, 1, 90);
  const auto mapOf = [](const EntityIdToLastModifiedMap &map) { return map.map(); };
  EXPECT_EQ(mapOf(attachmentDao()->selectAttachmentIdToLastModifiedByRoomId(1)),
            (QMap<qint64, qint64>{{3, 30}, {5, 50}, {9, 90}}));
  // A range of a single id finds that id only if both bounds are inclusive.
  EXPECT_EQ(mapOf(attachmentDao()->selectAttachmentIdToLastModifiedByRoomIdAndRange(
                1, EntityIdRange(5, 5))),
            (QMap<qint64, qint64>{{5, 50}}));
  // The range 3 to 6 leaves out 9 by its bound and 6 by its room.
  EXPECT_EQ(mapOf(attachmentDao()->selectAttachmentIdToLastModifiedByRoomIdAndRange(
                1, EntityIdRange(3, 6))),
            (QMap<qint64, qint64>{{3, 30}, {5, 50}}));
  // Room 2 holds only attachment 6, just above the upper bound of 5.
  EXPECT_TRUE(
      attachmentDao()->selectAttachmentIdToLastModifiedByRoomIdAndRange(2, EntityIdRange(1, 5))
          .isEmpty());

  // With a page size of 2, the three attachments of room 1 form the pages (3, 5) and (9).
  EXPECT_EQ(attachmentDao()->selectAttachmentSummaryChecksumByRoomId(1, 2), kPagesOf3And5Then9);
  // A room without attachments has no pages, so its checksum is the digest of empty input and
  // equals that of an empty EntityPageList.
  EXPECT_EQ(attachmentDao()->selectAttachmentSummaryChecksumByRoomId(42, 2), kEmptyDigest);
  EXPECT_EQ(attachmentDao()->selectAttachmentSummaryChecksumByRoomId(42, 2),
            EntityPageList().checksum());
}

TEST_F(AttachmentDaoTest, ByUserMeansByTheAuthorOfTheTextMessage) {
  // Attachment 8 hangs on message 2 and attachments 4 and 2 on message 1, all written by user 1;
  // attachment 6 hangs on message 3 by user 2.
  insert(8, 2, 2);
  insert(4, 1, 1);
  insert(6, 3, 1);
  insert(2, 1, 1);
  EXPECT_EQ(attachmentDao()->selectAttachmentIdsByUserId(1).list(), QList<qint64>({2, 4, 8}));
  EXPECT_EQ(attachmentDao()->selectAttachmentIdsByUserId(2).list(), QList<qint64>({6}));
  EXPECT_TRUE(attachmentDao()->selectAttachmentIdsByUserId(42).isEmpty());

  // The delete must select by author just as the lookup does, across both rooms, so only
  // attachment 6 is left.
  attachmentDao()->deleteAttachmentsByUserId(1);
  EXPECT_EQ(idsOf(attachmentDao()->selectAttachmentsByAttachmentIds({2, 4, 6, 8})),
            QList<qint64>({6}));
}

TEST_F(AttachmentDaoTest, BulkDeletesTouchOnlyTheirKey) {
  insert(1, 1, 1);
  insert(2, 3, 1);
  insert(3, 2, 2);
  // Attachment 2 is in the same room but on message 3, so it must survive this delete.
  attachmentDao()->deleteAttachmentsByTextMessageId(1);
  EXPECT_EQ(idsOf(attachmentDao()->selectAttachmentsByAttachmentIds({1, 2, 3})),
            QList<qint64>({2, 3}));
  // Now attachment 2 goes with room 1, while attachment 3 in room 2 stays.
  attachmentDao()->deleteAttachmentsByRoomId(1);
  EXPECT_EQ(idsOf(attachmentDao()->selectAttachmentsByAttachmentIds({1, 2, 3})),
            QList<qint64>({3}));
}

TEST_F(AttachmentDaoTest, TasksAreOnePerAttachmentAndReplaced) {
  insert(1, 1, 1);
  insert(2, 1, 1);
  EXPECT_TRUE(uploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(1).isNull());
  EXPECT_TRUE(uploadTaskDao()->selectAllAttachmentUploadTasks().isEmpty());

  uploadTaskDao()->insertOrReplaceAttachmentUploadTask(
      AttachmentUploadTask(1, QStringLiteral("/a"), AttachmentUploadTaskState::Active));
  const AttachmentUploadTask second(1, QStringLiteral("/b"), AttachmentUploadTaskState::Paused);
  // The second task differs in both path and state, so the checks below show that the whole row
  // was replaced and not a second one added.
  uploadTaskDao()->insertOrReplaceAttachmentUploadTask(second);
  EXPECT_EQ(uploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(1), second);
  EXPECT_EQ(uploadTaskDao()->selectAllAttachmentUploadTasks(), QList{second});
  // A task of an attachment that does not exist breaks the foreign key.
  EXPECT_THROW(uploadTaskDao()->insertOrReplaceAttachmentUploadTask(AttachmentUploadTask(
                   42, QStringLiteral("/c"), AttachmentUploadTaskState::Active)),
               DataLayerException);
  uploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(1);
  EXPECT_TRUE(uploadTaskDao()->selectAllAttachmentUploadTasks().isEmpty());

  const AttachmentDownloadTask download(2, QStringLiteral("/d"),
                                        AttachmentDownloadTaskState::Completed);
  // The first download task is overwritten by the next call, which repeats the replacement check
  // for the other table.
  downloadTaskDao()->insertOrReplaceAttachmentDownloadTask(
      AttachmentDownloadTask(2, QStringLiteral("/x"), AttachmentDownloadTaskState::Active));
  downloadTaskDao()->insertOrReplaceAttachmentDownloadTask(download);
  EXPECT_EQ(downloadTaskDao()->selectAttachmentDownloadTaskByAttachmentId(2), download);
  EXPECT_EQ(downloadTaskDao()->selectAllAttachmentDownloadTasks(), QList{download});
  // The two task tables are separate.
  EXPECT_TRUE(uploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(2).isNull());
  downloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(2);
  EXPECT_TRUE(downloadTaskDao()->selectAttachmentDownloadTaskByAttachmentId(2).isNull());
}
