// Random write sequences through the whole storage cache, keeping the engine's invariants
// (cascades before deletes, unique user names); after every step each cached answer must equal
// what the SQLite DAOs answer over the same connection, the turn's open writes included.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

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

// This user writes the message in SetUp() and is the one user that case 2 never deletes, so the
// list of users is never empty when a step picks from it.
constexpr qint64 kOwnerUserId = 1;
// Case 4 may rename this room but never deletes it, so the message and its attachments keep their
// room.
constexpr qint64 kLobbyRoomId = 1;
// SetUp() asserts that the storage hands out exactly these ids. No step deletes an attachment, so
// tasks can be written for any of them at any time.
const QList<qint64> kAttachmentIds{1, 2, 3, 4};
const ServerPropertyType kPropertyTypes[] = {ServerPropertyType::ServerId,
                                             ServerPropertyType::SmtpServerOptions,
                                             ServerPropertyType::WebClientOptions};
const LocalDataItemDataType kItemType = LocalDataItemDataType::TextMessagesReadTimestamps;

class StorageCacheModelTest : public testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    auto *counting = new CountingStorage(
        new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("test.db"))));
    // The cache gets the wrapper and m_sqlite the storage inside it, so reads through m_sqlite go
    // around the cache and do not fill it.
    m_sqlite = counting->inner();
    m_cache = std::make_unique<StorageCacheImpl>(counting, nullptr);
    // Seeding comes before addUser(), which already draws the admin flag; otherwise the first user
    // would be the same for every seed.
    m_random.seed(GetParam());

    // The lobby with one message and its attachments, whose tasks the steps change.
    addUser();
    addRoom();
    cache().textMessageDao()->insertTextMessage(
        messageOf(cache().textMessageDao()->nextTextMessageId(), kOwnerUserId, kLobbyRoomId));
    for (qint64 id : kAttachmentIds) {
      ASSERT_EQ(cache().attachmentDao()->nextAttachmentId(), id);
      cache().attachmentDao()->insertAttachment(
          Attachment(id, 1, kLobbyRoomId, AttachmentState::Initial, QStringLiteral("f"), 1,
                     QByteArray(), AttachmentProperties(), 1, 1));
    }
  }
  // The database file lies in m_dir, so the cache goes first and the folder is removed after it.
  void TearDown() override { m_cache.reset(); }

  StorageCacheImpl &cache() { return *m_cache; }
  Storage &sqlite() { return *m_sqlite; }

  // The distribution includes both ends, so n = 3 gives 0, 1 or 2. With n = 0 the range would be 0
  // to -1, which the standard library does not allow, so anyOf() needs a list with entries.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  qint64 anyOf(const QList<qint64> &ids) { return ids.at(below(ids.size())); }
  // Steps choose their ids from the tables, not from the cache under test, so a wrong cached
  // answer cannot steer the choice.
  QList<qint64> userIds() { return sqlite().userDao()->selectAllUsers().userIds().list(); }
  QList<qint64> roomIds() { return sqlite().roomDao()->selectAllRooms().roomIds(); }
  // Rooms and users draw from one counter and a number is never used twice, which keeps user names
  // unique without a lookup.
  QString freshName() { return QStringLiteral("user%1").arg(++m_nameCounter); }

  void addUser() {
    // The value stays when the user is deleted, so the checks go on asking for ids that no longer
    // exist.
    m_maxUserId = cache().userDao()->nextUserId();
    cache().userDao()->insertOrReplaceUser(userOf(m_maxUserId, freshName(), below(2) == 0));
  }
  void addRoom() {
    m_maxRoomId = cache().roomDao()->nextRoomId();
    cache().roomDao()->insertOrReplaceRoom(roomOf(m_maxRoomId, freshName()));
  }
  // As the engine deletes a user: memberships and picture first.
  void deleteUser(qint64 userId) {
    for (const UserToRoomRelation &relation :
         cache().userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId)) {
      cache().userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(
          userId, relation.roomId());
    }
    cache().userPictureDao()->deleteUserPictureByUserId(userId);
    cache().userDao()->deleteUserByUserId(userId);
  }
  void deleteRoom(qint64 roomId) {
    for (const UserToRoomRelation &relation :
         cache().userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId)) {
      cache().userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(
          relation.userId(), roomId);
    }
    cache().roomPictureDao()->deleteRoomPictureByRoomId(roomId);
    cache().roomDao()->deleteRoomByRoomId(roomId);
  }

  // One write of the user, room, membership, picture, task, property or local item tables,
  // now and then a clear of the whole cache or the end of the event-loop turn.
  void randomStep() {
    const QList<qint64> users = userIds();
    const QList<qint64> rooms = roomIds();
    switch (below(16)) {
      case 0:
        // Eight users and five rooms at most make 40 possible memberships, few enough that inserts
        // often replace a row and deletes often find one.
        if (users.size() < 8) {
          addUser();
        }
        break;
      case 1: {  // rename to a name nobody holds, or flip the admin flag
        const User user = sqlite().userDao()->selectUserByUserId(anyOf(users));
        // The admin flag turns over in both outcomes; below(2) decides just whether the name
        // changes as well. A given-up name is not handed out again, and expectUsersMatch() keeps
        // asking for it.
        cache().userDao()->insertOrReplaceUser(
            userOf(user.userId(), below(2) ? freshName() : user.userName(), !user.isAdmin()));
        break;
      }
      case 2:
        if (users.size() > 1) {
          const qint64 userId = anyOf(users);
          if (userId != kOwnerUserId) {
            deleteUser(userId);
          }
        }
        break;
      case 3:
        if (rooms.size() < 5) {
          addRoom();
        }
        break;
      case 4: {
        const qint64 roomId = anyOf(rooms);
        // The rename can be followed at once by the delete, one time in three for rooms other than
        // the lobby, so a room can be removed while its own change is still open in the turn.
        cache().roomDao()->insertOrReplaceRoom(roomOf(roomId, freshName()));
        if (roomId != kLobbyRoomId && below(3) == 0) {
          deleteRoom(roomId);
        }
        break;
      }
      case 5:
      case 6:
      case 7:
        // Three of the sixteen cases add memberships and one removes a single membership. The
        // compiler chooses the order in which the three arguments draw their numbers, so a seed
        // repeats its sequence only under the same toolchain.
        cache().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
            relationOf(anyOf(users), anyOf(rooms), below(2) == 0));
        break;
      case 8:
        // User and room are drawn apart, so the pair may have no membership; the delete must then
        // leave both sides as they were.
        cache().userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(
            anyOf(users), anyOf(rooms));
        break;
      case 9:
        if (below(2)) {
          cache().userPictureDao()->insertOrReplaceUserPicture(UserPicture(
              anyOf(users), QByteArray("jpg"), UserPictureProperties(), 1, below(100)));
        } else {
          cache().roomPictureDao()->insertOrReplaceRoomPicture(RoomPicture(
              anyOf(rooms), QByteArray("png"), RoomPictureProperties(), 1, below(100)));
        }
        break;
      case 10: {
        const qint64 attachmentId = anyOf(kAttachmentIds);
        const QString path = QStringLiteral("/tmp/%1").arg(below(100));
        if (below(2)) {
          cache().attachmentUploadTaskDao()->insertOrReplaceAttachmentUploadTask(
              AttachmentUploadTask(attachmentId, path, AttachmentUploadTaskState::Active));
        } else {
          cache().attachmentDownloadTaskDao()->insertOrReplaceAttachmentDownloadTask(
              AttachmentDownloadTask(attachmentId, path, AttachmentDownloadTaskState::Paused));
        }
        break;
      }
      case 11:
        if (below(2)) {
          cache().attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(
              anyOf(kAttachmentIds));
        } else {
          cache().attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(
              anyOf(kAttachmentIds));
        }
        break;
      case 12:
        // below(3) covers the three entries of kPropertyTypes; a longer array needs a larger
        // number here, or its last types are never written.
        cache().serverPropertyDao()->insertOrReplaceServerProperty(
            ServerProperty(kPropertyTypes[below(3)], QByteArray::number(below(100))));
        break;
      case 13: {
        LocalDataItemDao *items = cache().localDataItemDao();
        if (below(3)) {
          items->insertOrReplaceLocalDataItem(
              LocalDataItem(items->nextLocalDataItemId(), kItemType, QByteArray("x")));
        } else {
          items->deleteLocalDataItemsByDataType(kItemType);
        }
        break;
      }
      case 14:
        // No row changes here, so the following checks show that the cache can be filled again in
        // the middle of a turn.
        cache().clearCache();
        break;
      case 15:
        // No other step runs the event loop, so a turn lasts over several steps, sixteen on
        // average, and later steps work on top of writes that are still open.
        QCoreApplication::processEvents();
        break;
    }
  }

  void expectUsersMatch() {
    UserDao *cached = cache().userDao();
    UserDao *table = sqlite().userDao();
    EXPECT_EQ(cached->selectAllUsers(), table->selectAllUsers());
    EXPECT_EQ(cached->selectUsersByAdminFlag(true), table->selectUsersByAdminFlag(true));
    EXPECT_EQ(cached->selectUsersByAdminFlag(false), table->selectUsersByAdminFlag(false));
    // 0 and the id after the highest were never given out, and deleted ids lie in between, so
    // misses are compared as well as hits.
    for (qint64 id = 0; id <= m_maxUserId + 1; ++id) {
      EXPECT_EQ(cached->selectUserByUserId(id), table->selectUserByUserId(id));
    }
    // user0 and the name after the counter belong to nobody, and names given to rooms must find no
    // user. Right after SetUp() the counter is 2, so user0 to user3 are asked. The last name asked
    // is also the next that freshName() returns, so a cache that remembers a miss must drop it
    // when the name is taken.
    for (int i = 0; i <= m_nameCounter + 1; ++i) {
      const QString name = QStringLiteral("user%1").arg(i);
      EXPECT_EQ(cached->selectUserByUserName(name), table->selectUserByUserName(name));
    }
  }
  void expectRoomsAndMembershipsMatch() {
    EXPECT_EQ(cache().roomDao()->selectAllRooms(), sqlite().roomDao()->selectAllRooms());
    UserToRoomRelationDao *cached = cache().userToRoomRelationDao();
    UserToRoomRelationDao *table = sqlite().userToRoomRelationDao();
    EXPECT_EQ(cached->selectAllUserToRoomRelations(), table->selectAllUserToRoomRelations());
    QList<qint64> someRoomIds;
    for (qint64 roomId = 0; roomId <= m_maxRoomId + 1; ++roomId) {
      EXPECT_EQ(cache().roomDao()->selectRoomByRoomId(roomId),
                sqlite().roomDao()->selectRoomByRoomId(roomId));
      EXPECT_EQ(cached->selectUserToRoomRelationsByRoomId(roomId),
                table->selectUserToRoomRelationsByRoomId(roomId));
      // These draws use the same generator as randomStep(), so adding or removing one here changes
      // all later steps of a seed. The subset may be empty and may hold ids without a room.
      if (below(2)) {
        someRoomIds.append(roomId);
      }
    }
    EXPECT_EQ(cached->selectUserToRoomRelationsByRoomIds(someRoomIds),
              table->selectUserToRoomRelationsByRoomIds(someRoomIds));
    for (qint64 userId = 0; userId <= m_maxUserId + 1; ++userId) {
      EXPECT_EQ(cached->selectUserToRoomRelationsByUserId(userId),
                table->selectUserToRoomRelationsByUserId(userId));
      // This answer depends on the memberships of other users, so one write for a user can change
      // it for everybody in the room.
      EXPECT_EQ(cached->selectUserIdsSharingRoomsWithUserId(userId),
                table->selectUserIdsSharingRoomsWithUserId(userId));
      const qint64 roomId = below(int(m_maxRoomId) + 2);
      EXPECT_EQ(cached->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId),
                table->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId));
    }
  }
  void expectPicturesMatch() {
    QList<qint64> ids;
    // One list serves both tables. With 7 as the highest user id and 3 as the highest room id it
    // runs from 0 to 8, so it also holds ids that have no picture.
    for (qint64 id = 0; id <= qMax(m_maxUserId, m_maxRoomId) + 1; ++id) {
      ids.append(id);
    }
    EXPECT_EQ(cache().userPictureDao()->selectUserPictureLastModifiedByUserIds(ids),
              sqlite().userPictureDao()->selectUserPictureLastModifiedByUserIds(ids));
    EXPECT_EQ(cache().roomPictureDao()->selectRoomPictureLastModifiedByRoomIds(ids),
              sqlite().roomPictureDao()->selectRoomPictureLastModifiedByRoomIds(ids));
    EXPECT_EQ(cache().userPictureDao()->countUserPictures(),
              sqlite().userPictureDao()->countUserPictures());
    EXPECT_EQ(cache().roomPictureDao()->countRoomPictures(),
              sqlite().roomPictureDao()->countRoomPictures());
  }
  void expectTasksPropertiesAndItemsMatch() {
    AttachmentUploadTaskDao *uploads = cache().attachmentUploadTaskDao();
    AttachmentDownloadTaskDao *downloads = cache().attachmentDownloadTaskDao();
    for (qint64 id : kAttachmentIds) {
      EXPECT_EQ(uploads->selectAttachmentUploadTaskByAttachmentId(id),
                sqlite().attachmentUploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(id));
      EXPECT_EQ(
          downloads->selectAttachmentDownloadTaskByAttachmentId(id),
          sqlite().attachmentDownloadTaskDao()->selectAttachmentDownloadTaskByAttachmentId(id));
    }
    // The table gives no order; the cache gives ascending ids.
    QList<AttachmentUploadTask> tableUploads =
        sqlite().attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
    std::sort(tableUploads.begin(), tableUploads.end(), [](const auto &a, const auto &b) {
      return a.attachmentId() < b.attachmentId();
    });
    EXPECT_EQ(uploads->selectAllAttachmentUploadTasks(), tableUploads);
    QList<AttachmentDownloadTask> tableDownloads =
        sqlite().attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
    std::sort(tableDownloads.begin(), tableDownloads.end(), [](const auto &a, const auto &b) {
      return a.attachmentId() < b.attachmentId();
    });
    EXPECT_EQ(downloads->selectAllAttachmentDownloadTasks(), tableDownloads);
    for (ServerPropertyType type : kPropertyTypes) {
      EXPECT_EQ(cache().serverPropertyDao()->selectServerPropertyByType(type),
                sqlite().serverPropertyDao()->selectServerPropertyByType(type));
    }
    EXPECT_EQ(cache().localDataItemDao()->selectLocalDataItemsByDataType(kItemType, -1),
              sqlite().localDataItemDao()->selectLocalDataItemsByDataType(kItemType, -1));
  }

  QTemporaryDir m_dir;
  std::unique_ptr<StorageCacheImpl> m_cache;
  Storage *m_sqlite = nullptr;
  std::mt19937 m_random;
  int m_nameCounter = 0;
  qint64 m_maxUserId = 0;
  qint64 m_maxRoomId = 0;
};

}  // namespace

TEST_P(StorageCacheModelTest, CachedAnswersEqualTheTablesAfterEveryStep) {
  // The full-table reads log their progress.
  test_support::LogCapture quiet;
  for (int step = 0; step < 250; ++step) {
    SCOPED_TRACE(step);
    randomStep();
    expectUsersMatch();
    expectRoomsAndMembershipsMatch();
    expectPicturesMatch();
    expectTasksPropertiesAndItemsMatch();
    // A wrong cached answer tends to fail again in later steps, so the loop ends at the first one
    // and the trace names its number.
    if (HasFailure()) {
      break;
    }
  }
  // Equal answers are not enough: no step may log a critical message either.
  EXPECT_TRUE(quiet.texts(QtCriticalMsg).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, StorageCacheModelTest, testing::Values(1u, 2u, 3u));
