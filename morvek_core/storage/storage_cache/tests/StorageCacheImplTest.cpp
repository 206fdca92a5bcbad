/*
 * Checks the snapshot that the storage cache stores in LOCAL_DATA_ITEM when it is saved or
 * destroyed, and that the next cache over the same file reads and deletes. Saving also puts
 * triggers into the file that remove the snapshot once a table changes, so a start does not load
 * outdated contents. The fixture's stop() and restart() drive this cycle, and raw connections look
 * at or alter the file in between. Such a connection has to be opened after the stop, because the
 * stop is what writes the snapshot.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "ArgList.h"
#include "CreateStorageCache.h"
#include "DataLayerException.h"
#include "LocalDataItemDao.h"
#include "LogCapture.h"
#include "Room.h"
#include "RoomDao.h"
#include "SQLiteStatementWrapper.h"
#include "StorageImpl.h"
#include "impl/StorageCacheImpl.h"

using storage_cache_impl::StorageCacheImpl;

namespace {

// Comes last in the log of a failed load, after the line that gives the particular reason.
const char kCannotDeserialize[] = "Can't deserialize StorageCacheImpl, app start may slow down";

// The envelope of a cache holding nothing: version 1, a payload of three empty ByteArrays and
// the payload's SHA-1 (python3 hashlib).
const QByteArray kEmptyCacheEnvelope = QByteArray::fromHex(
    "040100"
    "180f000000180000000018000000001800000000"
    "1814000000afab796ad481d5fdd30d746ef8b8a7ea57466b84");

// Gives the first column of the first row. Without a row it gives -1, which no COUNT can return,
// so a missing result is not mistaken for zero.
qint64 queryInt64(SQLiteDatabase &database, const QString &sql) {
  SQLiteStatementWrapper statement(sql, database);
  return statement.nextRow() ? statement.readInt64() : -1;
}

class StorageCacheImplTest : public testing::Test {
 protected:
  QString databasePath() const { return m_dir.filePath(QStringLiteral("test.db")); }

  // A stop (when running) and a start of the SQLite storage and the cache over it.
  void restart() {
    // The old cache saves its snapshot and lets go of the file here. Were it replaced only by the
    // assignment below, the new storage would open the file before that snapshot was written.
    m_cache.reset();
    auto *storage = new storage_impl::StorageImpl(databasePath());
    m_sqliteStorage = storage;
    m_cache = std::make_unique<StorageCacheImpl>(storage, nullptr);
  }
  // Also deletes the SQLite storage, which is a child of the cache. database() and the two count
  // helpers must not be used again until restart().
  void stop() { m_cache.reset(); }
  void SetUp() override { restart(); }

  SQLiteDatabase &database() { return m_sqliteStorage->sqliteDatabase(); }
  qint64 snapshotCount() {
    // 2 is the stored value of LocalDataItemDataType::StorageCache.
    return queryInt64(database(),
                      QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2"));
  }
  qint64 triggerCount() {
    return queryInt64(database(),
                      QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"));
  }
  // Stops, puts exactly these snapshot rows (ids 1, 2, ...) into the file, and starts again;
  // gives the Critical lines of the start.
  QStringList restartOver(const QList<QByteArray> &datas) {
    stop();
    {
      SQLiteDatabase raw(databasePath());
      // The stop has just saved a snapshot of its own, which must not mix with the given rows.
      raw.exec(QStringLiteral("DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2"));
      qint64 id = 1;
      for (const QByteArray &data : datas) {
        SQLiteStatementWrapper insert(
            QStringLiteral("INSERT INTO LOCAL_DATA_ITEM VALUES (?, 2, ?)"), raw);
        // Ids rise in list order, so the last entry of the list is the newest snapshot.
        insert.bind(id++);
        insert.bind(data);
        insert.exec();
      }
    }
    // Starts after the stop and the raw writes, so that only lines of the new start are returned.
    test_support::LogCapture capture;
    restart();
    return capture.texts(QtCriticalMsg);
  }

  QTemporaryDir m_dir;
  std::unique_ptr<StorageCacheImpl> m_cache;
  storage_impl::StorageImpl *m_sqliteStorage = nullptr;
};

}  // namespace

// A DAO that differs from the storage's own shows that a cache stands in front of it. Session
// snapshots are handed through as the same object.
TEST_F(StorageCacheImplTest, EveryMemberButSessionSnapshotsIsACache) {
  EXPECT_NE(m_cache->userDao(), m_sqliteStorage->userDao());
  EXPECT_NE(m_cache->userPictureDao(), m_sqliteStorage->userPictureDao());
  EXPECT_NE(m_cache->roomDao(), m_sqliteStorage->roomDao());
  EXPECT_NE(m_cache->roomPictureDao(), m_sqliteStorage->roomPictureDao());
  EXPECT_NE(m_cache->userToRoomRelationDao(), m_sqliteStorage->userToRoomRelationDao());
  EXPECT_NE(m_cache->textMessageDao(), m_sqliteStorage->textMessageDao());
  EXPECT_NE(m_cache->attachmentDao(), m_sqliteStorage->attachmentDao());
  EXPECT_NE(m_cache->attachmentUploadTaskDao(), m_sqliteStorage->attachmentUploadTaskDao());
  EXPECT_NE(m_cache->attachmentDownloadTaskDao(), m_sqliteStorage->attachmentDownloadTaskDao());
  EXPECT_NE(m_cache->localDataItemDao(), m_sqliteStorage->localDataItemDao());
  EXPECT_NE(m_cache->serverPropertyDao(), m_sqliteStorage->serverPropertyDao());
  EXPECT_EQ(m_cache->userSessionSnapshotDao(), m_sqliteStorage->userSessionSnapshotDao());
  EXPECT_EQ(m_cache->databaseFilePathName(), databasePath());
  EXPECT_EQ(m_sqliteStorage->parent(), m_cache.get());
  // The eleven caches in the fixed order, all empty.
  EXPECT_EQ(m_cache->toString().toStdString(),
            "StorageCacheImpl[UserCache[0], UserPictureCache[0], RoomCache[], "
            "RoomPictureCache[0], UserToRoomRelationCache[], TextMessageCache["
            "m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
            "m_unreadTextMessagesSummaryCache.size()=0, "
            "m_textMessageSummaryChecksumCache.size()=0, m_userIdsByRoomIdCache.size()=0, "
            "m_discussionChartCache.size()=0, m_issueChartCache.size()=0], AttachmentCache["
            "m_attachmentHash=AttachmentHash[m_hash.size()=0, "
            "m_textMessageIdToAttachmentIdsMap.size()=0], "
            "m_attachmentIdToLastModifiedCache.size()=0, "
            "m_attachmentSummaryChecksumCache.size()=0], AttachmentUploadTaskCache[0], "
            "AttachmentDownloadTaskCache[0], LocalDataItemCache[Empty], "
            "ServerPropertyCache[m_hash.size()=0]]");
}

// Pins the exact bytes, since a snapshot written by one build may be read by the next. A change of
// format that keeps version 1 fails here.
TEST_F(StorageCacheImplTest, EmptyCachesGiveTheFixedEnvelope) {
  EXPECT_EQ(m_cache->toByteArray(), kEmptyCacheEnvelope);
  EXPECT_TRUE(m_cache->fromByteArray(kEmptyCacheEnvelope));

  m_cache->saveCache();
  const QList<LocalDataItem> stored = m_cache->localDataItemDao()->selectLocalDataItemsByDataType(
      LocalDataItemDataType::StorageCache, -1);
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.at(0).data(), kEmptyCacheEnvelope);
  // Counted while the cache is still running, since the next start removes the triggers together
  // with the snapshot.
  EXPECT_EQ(triggerCount(), 36);
  // A second save replaces the row rather than adding one.
  m_cache->saveCache();
  EXPECT_EQ(snapshotCount(), 1);
}

TEST_F(StorageCacheImplTest, AStopAndStartOverAnUnchangedFileConsumesTheSnapshot) {
  EXPECT_EQ(snapshotCount(), 0);
  stop();
  {
    // This connection only reads, so no trigger fires and the snapshot is still there for the
    // restart.
    SQLiteDatabase raw(databasePath());
    EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE "
                                             "DATA_TYPE = 2")),
              1);
  }
  test_support::LogCapture capture;
  restart();
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();
  // Reading uses the snapshot up: row and triggers both go, so the writes of the running cache do
  // not set off triggers.
  EXPECT_EQ(snapshotCount(), 0);
  EXPECT_EQ(triggerCount(), 0);
}

TEST_F(StorageCacheImplTest, AChangeAfterTheSaveLeavesNoSnapshotForTheNextStart) {
  m_cache->saveCache();
  m_cache->roomDao()->insertOrReplaceRoom(
      Room(m_cache->roomDao()->nextRoomId(), RoomType::Public, QStringLiteral("r"),
           RoomProperties(), 1, 1));
  // The insert fired a trigger left by saveCache(), which deleted the snapshot just saved.
  EXPECT_EQ(snapshotCount(), 0);

  // Between a stop and the next start, as another tool would.
  stop();
  {
    SQLiteDatabase raw(databasePath());
    // Triggers are part of the file's schema, so they also fire for a connection that knows
    // nothing of the cache. SQLite runs them per changed row, which is why the test needs the room
    // inserted above: an update of an empty table would fire none.
    raw.exec(QStringLiteral("UPDATE ROOM SET ROOM_NAME = 'renamed'"));
    EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM")), 0);
  }
  test_support::LogCapture capture;
  restart();
  // No line of any level is expected, because a start without a snapshot is an ordinary one.
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join('\n').toStdString();
}

TEST_F(StorageCacheImplTest, BadSnapshotsAreLoggedConsumedAndLeaveTheCachesEmpty) {
  QByteArray flippedPayload = kEmptyCacheEnvelope;
  // Index 10 lies within the payload. The envelope stays readable, so the damage is noticed by the
  // checksum alone, before any cache sees the payload.
  flippedPayload[3 + 5 + 2] = '\x01';
  QByteArray version2 = kEmptyCacheEnvelope;
  version2[1] = '\x02';
  QByteArray nonEmptyPart;
  ArgList payload;
  payload.addByteArray(QByteArray("x"));
  payload.addByteArray(QByteArray());
  payload.addByteArray(QByteArray());
  {
    // The envelope carries version 1 and the right checksum, so the load gets past both checks and
    // fails only when a cache reads its own part.
    ArgList envelope;
    envelope.addInt16(1);
    envelope.addByteArray(payload.toByteArray());
    envelope.addByteArray(
        QCryptographicHash::hash(payload.toByteArray(), QCryptographicHash::Sha1));
    nonEmptyPart = envelope.toByteArray();
  }
  // The expected lines also fix how far each load gets. An empty array, for one, still makes an
  // ArgList and fails at its first value, while the byte 0x63 makes none.
  const struct {
    const char *name;
    QByteArray data;
    QStringList logged;
  } cases[] = {
      {"flipped payload byte", flippedPayload, {"Checksum mismatch"}},
      {"version 2", version2, {"Wrong serialization version: 2 ,  1 expected"}},
      {"cut short after the version", kEmptyCacheEnvelope.left(3),
       {"Cannot read QByteArray by index 1"}},
      {"no ArgList", QByteArray("\x63", 1), {"Cannot create ArgList from QByteArray"}},
      {"empty", QByteArray(), {"Cannot read qint16 by index 0"}},
      {"payload part the caches cannot hold", nonEmptyPart,
       {"Cannot create ArgList from QByteArray"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList expected = c.logged;
    expected.append(QLatin1String(kCannotDeserialize));
    EXPECT_EQ(restartOver({c.data}), expected);
    // A snapshot that cannot be used is deleted as well, or each later start would fail on it
    // again.
    EXPECT_EQ(snapshotCount(), 0);
    EXPECT_EQ(triggerCount(), 0);
  }
}

TEST_F(StorageCacheImplTest, OnlyTheNewestOfSeveralSnapshotsIsReadAndAllAreDeleted) {
  // Row 1 is garbage and row 2 is good. The empty log shows that row 1 was never parsed.
  EXPECT_TRUE(restartOver({QByteArray("garbage"), kEmptyCacheEnvelope}).isEmpty());
  EXPECT_EQ(snapshotCount(), 0);
  // The other way round, the good row 1 is no fallback for the bad row 2: the caches start without
  // a snapshot.
  EXPECT_EQ(restartOver({kEmptyCacheEnvelope, QByteArray("\x04\x02\x00", 3)}),
            QStringList({QStringLiteral("Wrong serialization version: 2 ,  1 expected"),
                         QLatin1String(kCannotDeserialize)}));
  EXPECT_EQ(snapshotCount(), 0);
}

// SQLite refuses triggers on its own tables; a file holding one must still take a snapshot.
TEST_F(StorageCacheImplTest, SavingSucceedsInAFileWithInternalTables) {
  // AUTOINCREMENT makes SQLite create sqlite_sequence, and ANALYZE makes it create sqlite_stat1.
  database().exec(QStringLiteral(
      "CREATE TABLE COUNTED (ID INTEGER PRIMARY KEY AUTOINCREMENT); INSERT INTO COUNTED "
      "DEFAULT VALUES; ANALYZE"));
  test_support::LogCapture capture;
  stop();
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();
  SQLiteDatabase raw(databasePath());
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE "
                                           "DATA_TYPE = 2")),
            1);
  // The table COUNTED brings three triggers more than the 36 of a plain file, and the internal
  // tables bring none.
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = "
                                           "'trigger'")),
            39);
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = "
                                           "'trigger' AND lower(substr(tbl_name, 1, 7)) = "
                                           "'sqlite_'")),
            0);
}

TEST_F(StorageCacheImplTest, AFailedSaveIsLoggedAndTheStorageStillGoes) {
  // Makes the snapshot's insert fail inside the destructor of the cache.
  database().exec(QStringLiteral(
      "CREATE TRIGGER REFUSE_SNAPSHOT BEFORE INSERT ON LOCAL_DATA_ITEM BEGIN SELECT "
      "RAISE(ABORT, 'refused'); END"));
  // Becomes null when the storage is deleted, which shows that the failed save did not stop the
  // destructor halfway.
  QPointer<storage_impl::StorageImpl> storage = m_sqliteStorage;
  test_support::LogCapture capture;
  // An exception that left the destructor would normally end the process, so the failure may show
  // in the log only.
  EXPECT_NO_THROW(stop());
  EXPECT_TRUE(storage.isNull());
  const QStringList critical = capture.texts(QtCriticalMsg);
  ASSERT_EQ(critical.size(), 1);
  EXPECT_TRUE(critical.at(0).startsWith(QStringLiteral("DataLayerException at "
                                                       "SQLiteStatement::exec:")))
      << critical.at(0).toStdString();
  EXPECT_TRUE(critical.at(0).endsWith(QStringLiteral(" - constraint failed")))
      << critical.at(0).toStdString();
}

// The inner block matters: the parent deletes the cache at its end, and that deletion writes the
// snapshot counted below.
TEST(CreateStorageCacheTest, TheCacheIsAChildOfTheParentAndSavesWhenItGoes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("server.db"));
  {
    QObject parent;
    StorageCache *cache = storage_cache_impl::createStorageCache(
        new storage_impl::StorageImpl(path), &parent);
    EXPECT_EQ(cache->parent(), &parent);
    EXPECT_NE(qobject_cast<StorageCacheImpl *>(cache), nullptr);
  }
  SQLiteDatabase raw(path);
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE "
                                           "DATA_TYPE = 2")),
            1);
}
