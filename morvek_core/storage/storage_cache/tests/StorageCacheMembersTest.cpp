// The user, room, membership, task, property, picture and local item members as the storage
// cache hands them out: what reaches the database, what a clear drops, and the unread summary
// that a membership write makes stale.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "CacheTestFixture.h"
#include "CountingStorage.h"
#include "LocalDataItemDao.h"
#include "LogCapture.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "ServerPropertyDao.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserPictureDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageCacheImpl.h"

using namespace storage_cache_test;
using storage_cache_impl::StorageCacheImpl;

namespace {

// The rows are written to the inner storage before the cache exists, and the counts are reset
// after its construction. Each test so begins with a cache that has seen no write and a counter at
// zero.
class StorageCacheMembersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_counting = new CountingStorage(
        new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("test.db"))));
    Storage &table = *m_counting->inner();
    // User 3 joins no room and room 3 gets no member, which gives the reads a case with an empty
    // answer.
    for (qint64 id = 1; id <= 3; ++id) {
      table.userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
      table.roomDao()->insertOrReplaceRoom(roomOf(id));
    }
    table.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(1, 1));
    table.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(2, 1));
    table.textMessageDao()->insertTextMessage(messageOf(1, 1, 1));
    // User 1 is not in room 2 yet, so this message enters that user's unread summary only when a
    // test adds the membership.
    table.textMessageDao()->insertTextMessage(messageOf(2, 2, 2));
    table.attachmentDao()->insertAttachment(Attachment(1, 1, 1, AttachmentState::Initial,
                                                       QStringLiteral("f"), 1, QByteArray(),
                                                       AttachmentProperties(), 1, 1));
    table.attachmentUploadTaskDao()->insertOrReplaceAttachmentUploadTask(
        AttachmentUploadTask(1, QStringLiteral("/in"), AttachmentUploadTaskState::Active));
    table.attachmentDownloadTaskDao()->insertOrReplaceAttachmentDownloadTask(
        AttachmentDownloadTask(1, QStringLiteral("/out"), AttachmentDownloadTaskState::Active));
    m_cache = std::make_unique<StorageCacheImpl>(m_counting, nullptr);
    counts().reset();
  }
  // The cache owns m_counting and saves its snapshot as it goes, so it is destroyed before the
  // directory is removed.
  void TearDown() override { m_cache.reset(); }

  StorageCacheImpl &cache() { return *m_cache; }
  DaoCallCounts &counts() { return m_counting->counts(); }

  // Every read of one member, each twice; and what one round costs the database.
  struct MemberReads {
    // The name under which the counter groups the calls of this DAO, as countOf() expects it.
    const char *dao;
    std::function<void(StorageCacheImpl &)> read;
  };
  // Lists the members whose first read loads enough to answer the other reads too. Pictures and
  // local items are absent because they go to the database each time, and the next test but one
  // relies on that difference.
  static QList<MemberReads> loadingMemberReads() {
    return {
        {"UserDao",
         [](StorageCacheImpl &c) {
           // By id, by name, all and by flag: four different questions that together may cost one
           // database call.
           c.userDao()->selectUserByUserId(1);
           c.userDao()->selectUserByUserName(QStringLiteral("u2"));
           c.userDao()->selectAllUsers();
           c.userDao()->selectUsersByAdminFlag(true);
         }},
        {"RoomDao",
         [](StorageCacheImpl &c) {
           c.roomDao()->selectRoomByRoomId(1);
           c.roomDao()->selectAllRooms();
         }},
        {"UserToRoomRelationDao",
         [](StorageCacheImpl &c) {
           UserToRoomRelationDao *relations = c.userToRoomRelationDao();
           relations->selectUserToRoomRelationsByUserId(1);
           relations->selectUserToRoomRelationsByRoomId(1);
           relations->selectUserToRoomRelationsByRoomIds({1, 2});
           relations->selectAllUserToRoomRelations();
           relations->selectUserToRoomRelationByUserIdAndRoomId(1, 1);
           relations->selectUserIdsSharingRoomsWithUserId(1);
           // User 3 shares no room with anyone. An empty answer must come from memory too and not
           // be taken for "not loaded yet".
           relations->selectUserIdsSharingRoomsWithUserId(3);
         }},
        {"AttachmentUploadTaskDao",
         [](StorageCacheImpl &c) {
           c.attachmentUploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(1);
           c.attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
         }},
        {"AttachmentDownloadTaskDao",
         [](StorageCacheImpl &c) {
           c.attachmentDownloadTaskDao()->selectAttachmentDownloadTaskByAttachmentId(1);
           c.attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
         }},
        {"ServerPropertyDao",
         [](StorageCacheImpl &c) {
           c.serverPropertyDao()->selectServerPropertyByType(ServerPropertyType::ServerId);
         }},
    };
  }

  QTemporaryDir m_dir;
  CountingStorage *m_counting = nullptr;
  std::unique_ptr<StorageCacheImpl> m_cache;
};

}  // namespace

// The counts add up over the test: 1 after two rounds of reads, still 1 after the clear itself,
// and 2 once the next round has loaded again.
TEST_F(StorageCacheMembersTest, RepeatedReadsHitTheDatabaseOnceUntilTheCacheIsCleared) {
  test_support::LogCapture quiet;  // the full membership read logs its progress
  for (const MemberReads &member : loadingMemberReads()) {
    SCOPED_TRACE(member.dao);
    const QString dao = QString::fromLatin1(member.dao);
    member.read(cache());
    member.read(cache());
    EXPECT_EQ(counts().countOf(dao), 1);
    // Drops the contents of all members, but the loop counts per DAO, so reloads of one do not
    // blur the figure of another.
    cache().clearCache();
    member.read(cache());
    EXPECT_EQ(counts().countOf(dao), 2);
  }
}

TEST_F(StorageCacheMembersTest, PicturesAndLocalDataItemsReachTheDatabaseEveryTime) {
  for (int round = 1; round <= 2; ++round) {
    cache().userPictureDao()->selectUserPictureByUserId(1);
    cache().roomPictureDao()->countRoomPictures();
    cache().localDataItemDao()->selectLocalDataItemsByDataType(
        LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    // The total covers every DAO, so 3 and then 6 also rules out extra calls made behind these
    // three reads.
    EXPECT_EQ(counts().total(), 3 * round);
  }
}

TEST_F(StorageCacheMembersTest, AMembershipWriteMakesTheUsersUnreadSummaryReadAgain) {
  // Counts this one method instead of the whole DAO, so other message reads cannot change the
  // figure.
  const auto summaryReads = [this] {
    return counts().count(
        QStringLiteral("TextMessageDao::selectTextMessagePropertiesForRoomsOfUser"));
  };
  TextMessageDao *messages = cache().textMessageDao();
  TextMessageDao *table = m_counting->inner()->textMessageDao();
  const UnreadTextMessagesSummary before = messages->selectTextMessagePropertiesForRoomsOfUser(1);
  messages->selectTextMessagePropertiesForRoomsOfUser(1);
  messages->selectTextMessagePropertiesForRoomsOfUser(2);
  // User 1 costs one read, the repeat costs none and user 2 costs one: 1 + 0 + 1 = 2.
  EXPECT_EQ(summaryReads(), 2);

  // User 1 joins room 2, which holds user 2's unread message; user 2 is not touched.
  cache().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(1, 2));
  const UnreadTextMessagesSummary joined = messages->selectTextMessagePropertiesForRoomsOfUser(1);
  // The expected value comes from the inner storage, whose calls are not counted, so the sums
  // below stay those of the cache.
  EXPECT_EQ(joined, table->selectTextMessagePropertiesForRoomsOfUser(1));
  // Shows that joining did change the answer. Otherwise a stale summary would pass the comparison
  // above unnoticed.
  EXPECT_NE(joined, before);
  messages->selectTextMessagePropertiesForRoomsOfUser(2);
  // One more than before, for user 1. User 2's summary was kept, so the write drops the entry of
  // the user concerned and not the whole summary cache.
  EXPECT_EQ(summaryReads(), 3);

  cache().userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(1, 2);
  EXPECT_EQ(messages->selectTextMessagePropertiesForRoomsOfUser(1),
            table->selectTextMessagePropertiesForRoomsOfUser(1));
  // Leaving a room makes the summary stale just as joining does, which brings the fourth read.
  EXPECT_EQ(summaryReads(), 4);
}
