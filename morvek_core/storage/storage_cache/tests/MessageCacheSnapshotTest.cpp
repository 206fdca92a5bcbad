// What of the text message cache survives a stop and start: unread summaries, discussion
// charts and text message summary checksums, as long as nothing changed the file in between.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "SQLiteDatabase.h"
#include "impl/StorageCacheImpl.h"

using namespace storage_cache_test;
using storage_cache_impl::StorageCacheImpl;

namespace {

// Holds plain bytes, so the answers outlive the cache that gave them and can be compared after a
// restart.
struct Answers {
  QByteArray unread1;
  QByteArray unread2;
  QByteArray chart10;
  QByteArray chart11;
  QByteArray checksum10;
  QByteArray checksum11;
};

class MessageCacheSnapshotTest : public testing::Test {
 protected:
  // The rows are written to the inner storage, past both the counters and the cache. User 1 is in
  // rooms 10 and 11, user 2 only in 10, and message 2 is a reply to message 1 that user 1 has
  // read, so the two summaries and the two charts differ.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    start();
    Storage &table = *m_counting->inner();
    for (qint64 userId = 1; userId <= 2; ++userId) {
      table.userDao()->insertOrReplaceUser(userOf(userId, QStringLiteral("u%1").arg(userId)));
    }
    for (const qint64 roomId : {10, 11}) {
      table.roomDao()->insertOrReplaceRoom(roomOf(roomId));
      table.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(1, roomId));
    }
    table.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(2, 10));
    table.textMessageDao()->insertTextMessage(messageOf(1, 1, 10));
    table.textMessageDao()->insertTextMessage(readBy(messageOf(2, 2, 10, 1), {1}));
    table.textMessageDao()->insertTextMessage(messageOf(3, 2, 11));
    table.attachmentDao()->insertAttachment(attachmentOf(1, 1, 10));
  }
  void TearDown() override { m_cache.reset(); }

  // Opens the same file again with a new storage and a new cache. The counters are reset last, so
  // calls made while the cache was being built do not count, only those for later questions.
  void start() {
    m_counting = new CountingStorage(
        new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("test.db"))));
    m_cache = std::make_unique<StorageCacheImpl>(m_counting, nullptr);
    m_counting->counts().reset();
  }
  // Destroying the cache is the stop. m_counting keeps its old value, so it must not be used again
  // until start() has replaced it.
  void stop() { m_cache.reset(); }

  // The order has to follow the fields of Answers, and the page sizes 2 and 5 have to match those
  // in askTheTable(). The fields share one type, so a swap would compile and show up only as a
  // mismatch.
  Answers ask() {
    TextMessageDao *messages = m_cache->textMessageDao();
    return {bytesOf(messages->selectTextMessagePropertiesForRoomsOfUser(1)),
            bytesOf(messages->selectTextMessagePropertiesForRoomsOfUser(2)),
            bytesOf(messages->selectTextMessageTreeByRoomId(10)),
            bytesOf(messages->selectTextMessageTreeByRoomId(11)),
            messages->selectTextMessagePagesByRoomId(10, 2),
            messages->selectTextMessagePagesByRoomId(11, 5)};
  }
  // Goes to the inner storage, so these calls do not show up in the counters.
  Answers askTheTable() {
    TextMessageDao *messages = m_counting->inner()->textMessageDao();
    return {bytesOf(messages->selectTextMessagePropertiesForRoomsOfUser(1)),
            bytesOf(messages->selectTextMessagePropertiesForRoomsOfUser(2)),
            bytesOf(messages->selectTextMessageTreeByRoomId(10)),
            bytesOf(messages->selectTextMessageTreeByRoomId(11)),
            messages->selectTextMessagePagesByRoomId(10, 2),
            messages->selectTextMessagePagesByRoomId(11, 5)};
  }
  static void expectSame(const Answers &actual, const Answers &expected) {
    EXPECT_EQ(actual.unread1, expected.unread1);
    EXPECT_EQ(actual.unread2, expected.unread2);
    EXPECT_EQ(actual.chart10, expected.chart10);
    EXPECT_EQ(actual.chart11, expected.chart11);
    EXPECT_EQ(actual.checksum10, expected.checksum10);
    EXPECT_EQ(actual.checksum11, expected.checksum11);
  }
  DaoCallCounts &counts() { return m_counting->counts(); }

  QTemporaryDir m_dir;
  CountingStorage *m_counting = nullptr;
  std::unique_ptr<StorageCacheImpl> m_cache;
};

}  // namespace

TEST_F(MessageCacheSnapshotTest, AnUnchangedFileStartsWithTheDerivedAnswersOfTheLastRun) {
  const Answers before = ask();
  // Asked before the stop so that the checksum has been computed once; the DAO call counted at the
  // end then shows that it was not carried over.
  m_cache->attachmentDao()->selectAttachmentSummaryChecksumByRoomId(10, 2);
  stop();

  test_support::LogCapture capture;
  start();
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();
  expectSame(ask(), before);
  // Equal answers alone could also come from a rebuild; the zero shows that they came from the
  // snapshot.
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);
  expectSame(askTheTable(), before);
  // The attachment checksums are not part of the snapshot.
  m_cache->attachmentDao()->selectAttachmentSummaryChecksumByRoomId(10, 2);
  EXPECT_EQ(counts().count("AttachmentDao::selectAttachmentIdToLastModifiedByRoomId"), 1);
}

TEST_F(MessageCacheSnapshotTest, AChangeBetweenStopAndStartMeansACorrectRebuild) {
  ask();
  stop();
  {
    // A second connection changes the file while no cache is running: message 4 becomes a reply to
    // message 1 in room 10. The inner block closes the connection before start() opens the file
    // again.
    SQLiteDatabase raw(m_dir.filePath(QStringLiteral("test.db")));
    raw.exec(
        QStringLiteral("INSERT INTO TEXT_MESSAGE VALUES "
                       "(4, 2, 10, 1, 0, 1, 'late', NULL, 1500, 1600)"));
  }
  start();
  const Answers rebuilt = ask();
  EXPECT_GT(counts().countOf("TextMessageDao"), 0);
  expectSame(rebuilt, askTheTable());
  // Makes sure that the inserted row really is in the table as a reply; otherwise the comparison
  // above could pass without any change to notice.
  EXPECT_TRUE(m_counting->inner()
                  ->textMessageDao()
                  ->selectTextMessageTreeByRoomId(10)
                  .replyIdsOf(1)
                  .contains(4));
}

TEST_F(MessageCacheSnapshotTest, AChangeDuringTheRunBeforeTheStopIsSavedWithIt) {
  ask();
  // Both writes come after the answers were first cached, so the snapshot has to hold the updated
  // values and not those from the first ask().
  m_cache->textMessageDao()->insertTextMessage(messageOf(4, 2, 11));
  m_cache->textMessageDao()->markRoomTextMessagesAsRead(10, 2, 9000);
  const Answers before = ask();
  stop();
  start();
  expectSame(ask(), before);
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);
  expectSame(askTheTable(), before);
}
