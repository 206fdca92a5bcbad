/*
 * Tests the caches for upload tasks, download tasks, server properties and local data items
 * against a SQLite storage behind a wrapper that counts calls. The task caches load the whole
 * table at the first read and then follow each write, the property cache remembers one type at a
 * time and forgets everything after a write, and the local item cache remembers nothing. Rows set
 * up through sqlite() are not counted, so the totals show just what a cache itself sent to its
 * DAO. Failed calls are provoked to show that the held state changes only after the table did.
 */
#include "Attachment.h"
#include "AttachmentDao.h"
#include "CacheTestFixture.h"
#include "DataLayerException.h"
#include "LocalDataItemDao.h"
#include "RoomDao.h"
#include "ServerPropertyDao.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/LocalDataItemCache.h"
#include "impl/ServerPropertyCache.h"

using namespace storage_cache_test;
using storage_cache_impl::AttachmentDownloadTaskCache;
using storage_cache_impl::AttachmentUploadTaskCache;
using storage_cache_impl::LocalDataItemCache;
using storage_cache_impl::ServerPropertyCache;

namespace {

// Tasks need their attachments: one message with attachments 10, 20, 30 and 40.
class TaskCacheTest : public CountingStorageTest {
 protected:
  // The order follows the references: user and room, then the message, then its attachments.
  void SetUp() override {
    CountingStorageTest::SetUp();
    sqlite().userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("alice")));
    sqlite().roomDao()->insertOrReplaceRoom(roomOf(1));
    sqlite().textMessageDao()->insertTextMessage(messageOf(1, 1, 1));
    for (qint64 id : {10, 20, 30, 40}) {
      sqlite().attachmentDao()->insertAttachment(
          Attachment(id, 1, 1, AttachmentState::Initial, QStringLiteral("f%1").arg(id), 5,
                     QByteArray(), AttachmentProperties(), 1, 1));
    }
  }
  static AttachmentUploadTask uploadOf(qint64 attachmentId,
                                       AttachmentUploadTaskState state =
                                           AttachmentUploadTaskState::Active) {
    return AttachmentUploadTask(attachmentId, QStringLiteral("/in/%1").arg(attachmentId), state);
  }
  static AttachmentDownloadTask downloadOf(qint64 attachmentId) {
    return AttachmentDownloadTask(attachmentId, QStringLiteral("/out/%1").arg(attachmentId),
                                  AttachmentDownloadTaskState::Active);
  }
  // Keeps the order of the input, since the tests compare order as well as content; the auto
  // parameter takes lists of both task types.
  static QList<qint64> idsOf(const auto &tasks) {
    QList<qint64> ids;
    for (const auto &task : tasks) {
      ids.append(task.attachmentId());
    }
    return ids;
  }
};

}  // namespace

TEST_F(TaskCacheTest, UploadTasksAreHeldInAttachmentIdOrderAfterOneRead) {
  // Stored out of order, so the sorted answer cannot come from the order of insertion.
  for (qint64 id : {30, 10, 20}) {
    sqlite().attachmentUploadTaskDao()->insertOrReplaceAttachmentUploadTask(uploadOf(id));
  }
  AttachmentUploadTaskCache cache(counting().attachmentUploadTaskDao());
  // Building the cache reads nothing; the first select loads the table.
  EXPECT_EQ(cache.toString(), QStringLiteral("AttachmentUploadTaskCache[0]"));
  EXPECT_EQ(idsOf(cache.selectAllAttachmentUploadTasks()), (QList<qint64>{10, 20, 30}));
  EXPECT_EQ(cache.toString(), QStringLiteral("AttachmentUploadTaskCache[3]"));
  EXPECT_EQ(cache.selectAttachmentUploadTaskByAttachmentId(20), uploadOf(20));
  // With the whole table held, a missing id is answered without asking the DAO; the total of 5
  // below would show an extra call.
  EXPECT_TRUE(cache.selectAttachmentUploadTaskByAttachmentId(40).isNull());

  cache.insertOrReplaceAttachmentUploadTask(uploadOf(20, AttachmentUploadTaskState::Paused));
  cache.insertOrReplaceAttachmentUploadTask(uploadOf(40));
  cache.deleteAttachmentUploadTaskByAttachmentId(10);
  cache.deleteAttachmentUploadTaskByAttachmentId(11);  // absent: nothing changes
  EXPECT_EQ(idsOf(cache.selectAllAttachmentUploadTasks()), (QList<qint64>{20, 30, 40}));
  for (qint64 id : {10, 20, 30, 40}) {
    EXPECT_EQ(cache.selectAttachmentUploadTaskByAttachmentId(id),
              sqlite().attachmentUploadTaskDao()->selectAttachmentUploadTaskByAttachmentId(id));
  }
  // The four writes are the replace of 20, the insert of 40 and both deletes, so a delete of an
  // absent task still reaches the table.
  EXPECT_EQ(counts().countOf(QStringLiteral("AttachmentUploadTaskDao")), 5);  // 1 load, 4 writes

  // A refused write changes nothing; after a clear the table is read again.
  EXPECT_THROW(cache.insertOrReplaceAttachmentUploadTask(uploadOf(77)), DataLayerException);
  EXPECT_TRUE(cache.selectAttachmentUploadTaskByAttachmentId(77).isNull());
  cache.clear();
  EXPECT_EQ(cache.toString(), QStringLiteral("AttachmentUploadTaskCache[0]"));
  EXPECT_EQ(cache.selectAllAttachmentUploadTasks().size(), 3);
  EXPECT_EQ(
      counts().count(QStringLiteral("AttachmentUploadTaskDao::selectAllAttachmentUploadTasks")),
      2);
}

TEST_F(TaskCacheTest, DownloadTasksBehaveAlikeAndAFailedLoadIsRetried) {
  AttachmentDownloadTaskCache cache(counting().attachmentDownloadTaskDao());
  // Written before any read: held once.
  cache.insertOrReplaceAttachmentDownloadTask(downloadOf(30));
  cache.insertOrReplaceAttachmentDownloadTask(downloadOf(10));
  // The load finds the two rows just written; adding them to entries already held would give four.
  EXPECT_EQ(idsOf(cache.selectAllAttachmentDownloadTasks()), (QList<qint64>{10, 30}));
  EXPECT_EQ(cache.toString(), QStringLiteral("AttachmentDownloadTaskCache[2]"));
  cache.deleteAttachmentDownloadTaskByAttachmentId(30);
  EXPECT_EQ(cache.selectAttachmentDownloadTaskByAttachmentId(10), downloadOf(10));
  EXPECT_TRUE(cache.selectAttachmentDownloadTaskByAttachmentId(30).isNull());

  cache.clear();
  // Even a lookup by one id loads the full list, so the failure of that call reaches the caller.
  counts().failNext(
      QStringLiteral("AttachmentDownloadTaskDao::selectAllAttachmentDownloadTasks"));
  EXPECT_THROW(cache.selectAttachmentDownloadTaskByAttachmentId(10), DataLayerException);
  // After the failure nothing counts as loaded; an empty list marked as loaded would make the next
  // read miss task 10.
  EXPECT_EQ(cache.toString(), QStringLiteral("AttachmentDownloadTaskCache[0]"));
  EXPECT_EQ(idsOf(cache.selectAllAttachmentDownloadTasks()), (QList<qint64>{10}));
}

TEST_F(CountingStorageTest, ServerPropertiesAreRememberedPerTypeUntilAnyPropertyWrite) {
  ServerPropertyCache cache(counting().serverPropertyDao());
  const auto reads = [this] {
    return counts().count(QStringLiteral("ServerPropertyDao::selectServerPropertyByType"));
  };
  EXPECT_EQ(cache.toString(), QStringLiteral("ServerPropertyCache[m_hash.size()=0]"));
  // A type without a row is remembered as the null property.
  EXPECT_TRUE(cache.selectServerPropertyByType(ServerPropertyType::ServerId).isNull());
  EXPECT_TRUE(cache.selectServerPropertyByType(ServerPropertyType::ServerId).isNull());
  EXPECT_EQ(reads(), 1);

  const ServerProperty smtp(ServerPropertyType::SmtpServerOptions, QByteArray("smtp"));
  // This write drops the remembered null property too, so the two selects below both read: 1 + 2 =
  // 3.
  cache.insertOrReplaceServerProperty(smtp);
  EXPECT_EQ(cache.toString(), QStringLiteral("ServerPropertyCache[m_hash.size()=0]"));
  EXPECT_EQ(cache.selectServerPropertyByType(ServerPropertyType::SmtpServerOptions), smtp);
  EXPECT_TRUE(cache.selectServerPropertyByType(ServerPropertyType::ServerId).isNull());
  EXPECT_EQ(reads(), 3);
  EXPECT_EQ(cache.toString(), QStringLiteral("ServerPropertyCache[m_hash.size()=2]"));

  // Writing one type forgets the other too.
  const ServerProperty serverId(ServerPropertyType::ServerId, QByteArray("id"));
  cache.insertOrReplaceServerProperty(serverId);
  EXPECT_EQ(cache.selectServerPropertyByType(ServerPropertyType::SmtpServerOptions), smtp);
  EXPECT_EQ(cache.selectServerPropertyByType(ServerPropertyType::ServerId), serverId);
  EXPECT_EQ(reads(), 5);

  // A refused write keeps what is held.
  counts().failNext(QStringLiteral("ServerPropertyDao::insertOrReplaceServerProperty"));
  EXPECT_THROW(cache.insertOrReplaceServerProperty(smtp), DataLayerException);
  EXPECT_EQ(cache.selectServerPropertyByType(ServerPropertyType::ServerId), serverId);
  EXPECT_EQ(reads(), 5);

  cache.clear();
  EXPECT_EQ(cache.selectServerPropertyByType(ServerPropertyType::ServerId), serverId);
  EXPECT_EQ(reads(), 6);
}

TEST_F(CountingStorageTest, LocalDataItemsPassEveryCallThrough) {
  LocalDataItemCache cache(counting().localDataItemDao());
  EXPECT_EQ(cache.toString(), QStringLiteral("LocalDataItemCache[Empty]"));
  const auto type = LocalDataItemDataType::TextMessagesReadTimestamps;
  for (int round = 0; round < 2; ++round) {
    const LocalDataItem item(cache.nextLocalDataItemId(), type, QByteArray("data"));
    cache.insertOrReplaceLocalDataItem(item);
    EXPECT_EQ(cache.selectLocalDataItemByLocalDataItemId(item.localDataItemId()), item);
    EXPECT_EQ(cache.selectLocalDataItemsByDataType(type, -1), QList<LocalDataItem>{item});
    cache.deleteLocalDataItemByLocalDataItemId(item.localDataItemId());
    // Put back so that the delete by type has a row to remove.
    cache.insertOrReplaceLocalDataItem(item);
    cache.deleteLocalDataItemsByDataType(type);
    EXPECT_TRUE(cache.selectLocalDataItemsByDataType(type, -1).isEmpty());
  }
  // Each round makes eight calls, the id request included, and 2 x 8 = 16; one remembered answer
  // would lower the total.
  EXPECT_EQ(counts().countOf(QStringLiteral("LocalDataItemDao")), 16);
}
