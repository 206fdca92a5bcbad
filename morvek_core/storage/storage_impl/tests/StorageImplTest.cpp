/*
 * Runs a storage against real SQLite files and checks its schema, its id counters and, above all,
 * how it groups writes into one transaction per event loop turn. The tests write through the DAOs,
 * call endTurn() to let the commit run, and then look at the result through the same connection, a
 * reopened storage or a raw database. Failures are forced with a page limit, a refusing commit
 * hook or a deferred foreign key. They cover both what the file keeps and who is told: the
 * rollback signal, the answers waiting in the turn's gate, and the log.
 */
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "LogCapture.h"
#include "RoomDao.h"
#include "TextMessageDao.h"
#include "TurnCommitGate.h"
#include "UserDao.h"
#include "StorageTestUtil.h"
#include "impl/EntityType.h"
#include "impl/StatementProvider.h"
#include "impl/TransactionAutomator.h"

using namespace storage_impl_test;
using storage_impl::EntityType;
using storage_impl::StorageImpl;
using test_support::expectDataLayerException;

namespace {

// The statements of the schema as the program issues them, in creation order.
const QStringList kSchemaStatements = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, "
                   "NEXT_ENTITY_ID INTEGER)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT "
                   "UNIQUE NOT NULL, PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, "
                   "IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT "
                   "NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_USER_USER_NAME ON USER(USER_NAME)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_USER_IS_ADMIN ON USER(IS_ADMIN)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, "
                   "IMAGE_DATA BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
                   "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES "
                   "USER (USER_ID))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE "
                   "INTEGER NOT NULL, ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS "
                   "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ROOM_PICTURE (ROOM_ID INTEGER PRIMARY KEY, "
                   "IMAGE_DATA BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
                   "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (ROOM_ID) REFERENCES "
                   "ROOM (ROOM_ID))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, "
                   "ROOM_ID INTEGER NOT NULL, PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), "
                   "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
                   "REFERENCES ROOM (ROOM_ID))"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_USER_TO_ROOM_RELATION_USER_ID ON "
                   "USER_TO_ROOM_RELATION(USER_ID)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_USER_TO_ROOM_RELATION_ROOM_ID ON "
                   "USER_TO_ROOM_RELATION(ROOM_ID)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY "
                   "KEY, USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
                   "PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, "
                   "TEXT_MARKUP_TYPE INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, "
                   "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
                   "NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
                   "REFERENCES ROOM (ROOM_ID))"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_TEXT_MESSAGE_USER_ID ON "
                   "TEXT_MESSAGE(USER_ID)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_TEXT_MESSAGE_ROOM_ID ON "
                   "TEXT_MESSAGE(ROOM_ID)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, "
                   "TEXT_MESSAGE_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
                   "ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT "
                   "NULL, FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT "
                   "NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY "
                   "(TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY "
                   "(ROOM_ID) REFERENCES ROOM (ROOM_ID))"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_ATTACHMENT_TEXT_MESSAGE_ID ON "
                   "ATTACHMENT(TEXT_MESSAGE_ID)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_ATTACHMENT_ROOM_ID ON ATTACHMENT(ROOM_ID)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER "
                   "PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY "
                   "(ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER "
                   "PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER NOT NULL, FOREIGN KEY "
                   "(ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER "
                   "PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, DATA BLOB)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS IDX_LOCAL_DATA_ITEM_DATA_TYPE ON "
                   "LOCAL_DATA_ITEM(DATA_TYPE)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA "
                   "BLOB)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT "
                   "PRIMARY KEY, USER_ID INTEGER NOT NULL, PROPERTIES BLOB NOT NULL, "
                   "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) "
                   "REFERENCES USER (USER_ID))"),
};

}  // namespace

// SQLite keeps the CREATE text of each object as it was issued, only without the IF NOT EXISTS
// clause: "CREATE TABLE IF NOT EXISTS ROOM (" is read back as "CREATE TABLE ROOM (". The
// comparison is therefore exact down to blanks and column order, and a schema change has to be
// repeated in kSchemaStatements. The rowid order stands for the creation order.
TEST_F(StorageTest, SchemaReadBackEqualsTheIssuedStatements) {
  QStringList expected;
  // Taken by value, because remove() edits the string in place and the list is const.
  for (QString statement : kSchemaStatements) {
    expected.append(statement.remove(QStringLiteral("IF NOT EXISTS ")));
  }
  // The automatic indexes of UNIQUE and composite keys have no SQL text.
  EXPECT_EQ(queryRows(database(),
                      QStringLiteral("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                     "ORDER BY rowid"),
                      1),
            expected);
}

// SetUp() has already created the file, so this second opening runs against existing tables and
// must neither fail nor add an object. SQLite keeps the foreign key switch per connection and not
// in the file, which is why it is read after the reopening.
TEST_F(StorageTest, ReopeningKeepsTheSchemaAndForeignKeysAreOn) {
  openStorage();
  EXPECT_EQ(queryInt64(database(), QStringLiteral("PRAGMA foreign_keys")), 1);
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema "
                                                  "WHERE sql IS NOT NULL")),
            kSchemaStatements.size());
}

TEST(StorageConstructionTest, EmptyPathRaisesBeforeCreatingAnything) {
  QTemporaryDir dir;
  const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  expectDataLayerException([] { StorageImpl storage{QString()}; },
                           QStringLiteral("StorageImpl::StorageImpl"),
                           QStringLiteral("The databaseFilePathName is empty."));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

// None of the three parent levels a, b and c exists beforehand; only the temporary directory does.
TEST(StorageConstructionTest, MissingDirectoriesAreCreated) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a/b/c/morvek_server_database_v9.db"));
  {
    StorageImpl storage(path);
    EXPECT_EQ(storage.databaseFilePathName(), path);
  }
  // Checked after the inner scope has closed the storage, so this is the file that stays behind.
  EXPECT_TRUE(QFileInfo(path).isFile());
}

// A plain file stands where a parent directory is needed, so no directory can be made below it.
// For plain_file/sub/test.db the message names plain_file/sub, the folder, and not the database
// file.
TEST(StorageConstructionTest, DirectoryThatCannotBeCreatedRaises) {
  QTemporaryDir dir;
  const QString blocker = dir.filePath(QStringLiteral("plain_file"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString directory = blocker + QStringLiteral("/sub");
  expectDataLayerException(
      [&] { StorageImpl storage(directory + QStringLiteral("/test.db")); },
      QStringLiteral("StorageImpl::StorageImpl"),
      QStringLiteral("Cannot create folder: ") + directory);
}

// A row of ID_COUNTER holds the next id to hand out, not the last one used: after the first room
// id 1 the stored value is 2. Each entity type counts on its own.
TEST_F(StorageTest, IdsStartAtOnePerTypeAndContinueAcrossReopen) {
  EXPECT_EQ(m_storage->nextEntityId(EntityType::Room), 1);
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER "
                                                  "WHERE ENTITY_TYPE = 2")),
            2);
  // The DAO draws from the same counter as nextEntityId(EntityType::Room), so it goes on with 2.
  EXPECT_EQ(m_storage->roomDao()->nextRoomId(), 2);
  EXPECT_EQ(m_storage->nextEntityId(EntityType::TextMessage), 1);
  // Deleting rows never lowers the counter.
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(2));
  // Room 2 had the highest id. An id taken from the largest ROOM_ID left in the table would now
  // repeat, while the counter goes on with 3.
  m_storage->roomDao()->deleteRoomByRoomId(2);
  // No endTurn() comes first: closing the old storage has to commit the counter updates, or the
  // ids below would start again.
  openStorage();
  EXPECT_EQ(m_storage->roomDao()->nextRoomId(), 3);
  EXPECT_EQ(m_storage->nextEntityId(EntityType::TextMessage), 2);
  // No id of this type was drawn before, so its count starts at 1 even in a reopened file.
  EXPECT_EQ(m_storage->nextEntityId(EntityType::LocalDataItem), 1);
}

// Drawing an id writes to ID_COUNTER, so the first turn makes four writes, two counter updates and
// two rooms, and they still share one commit.
TEST_F(StorageTest, EachTurnsWritesCommitOnce) {
  CommitCounter commits(database());
  RoomDao *rooms = m_storage->roomDao();

  rooms->insertOrReplaceRoom(roomOf(rooms->nextRoomId()));
  rooms->insertOrReplaceRoom(roomOf(rooms->nextRoomId()));
  EXPECT_EQ(commits.count(), 0);
  endTurn();
  EXPECT_EQ(commits.count(), 1);

  // The ids drawn above are 1 and 2, so this replaces the first room, and the table keeps two
  // rows.
  rooms->insertOrReplaceRoom(roomOf(1, QStringLiteral("renamed")));
  endTurn();
  EXPECT_EQ(commits.count(), 2);

  // A turn that only reads has nothing to commit, so the count stays at 2.
  EXPECT_EQ(rooms->selectRoomByRoomId(1).roomName(), QStringLiteral("renamed"));
  EXPECT_EQ(rooms->selectAllRooms().size(), 2);
  endTurn();
  EXPECT_EQ(commits.count(), 2);
}

// Shows that an exception from one write does not end the turn's transaction: the caller may catch
// it, and the room written before is still committed.
TEST_F(StorageTest, AFailedWriteKeepsTheTurnsEarlierWrites) {
  int rolledBack = 0;
  QObject::connect(m_storage.get(), &Storage::transactionRolledBack, [&] { ++rolledBack; });
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  // A message of an unknown author breaks a foreign key; SQLite undoes that statement alone.
  EXPECT_THROW(m_storage->textMessageDao()->insertTextMessage(messageOf(1, 99, 1)),
               DataLayerException);
  EXPECT_EQ(rolledBack, 0);
  endTurn();
  // A fresh connection reads the file, so the room is found only if the commit really took place.
  openStorage();
  EXPECT_FALSE(m_storage->roomDao()->selectRoomByRoomId(1).isNull());
}

// Unlike a broken constraint, a full database can make SQLite undo the whole transaction and not
// just the failing statement. The storage has to notice this, send its signal and only then throw,
// so that a caller that catches the exception already knows the earlier writes are lost.
TEST_F(StorageTest, AWriteAfterWhichSqliteRolledTheTurnBackIsToldBeforeItThrows) {
  m_storage->userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("alice")));
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  // The user and the room must be committed before the failure. The rollback would otherwise take
  // them along, and message 3 below would break its foreign keys.
  endTurn();
  // No page may be added to the file from now on.
  database().exec(QStringLiteral("PRAGMA max_page_count = %1")
                      .arg(queryInt64(database(), QStringLiteral("PRAGMA page_count"))));
  int rolledBack = 0;
  QObject::connect(m_storage.get(), &Storage::transactionRolledBack, [&] { ++rolledBack; });
  TextMessageDao *messages = m_storage->textMessageDao();
  // This small message still finds room in the pages the file has. It succeeds at first and is the
  // write that the rollback takes away.
  messages->insertTextMessage(messageOf(1, 1, 1));
  TextMessage large = messageOf(2, 1, 1);
  // A text of 100000 characters needs new pages, which the limit set above refuses.
  large.setText(QString(100000, QLatin1Char('x')));
  try {
    messages->insertTextMessage(large);
    ADD_FAILURE() << "the file cannot take the message";
  } catch (const DataLayerException &exception) {
    EXPECT_EQ(QString::fromUtf8(exception.what()), QStringLiteral("database or disk is full"));
    // Read inside the handler, so the signal must have come before the exception was thrown.
    EXPECT_EQ(rolledBack, 1);
  }
  EXPECT_FALSE(database().isInTransaction());
  // Message 1 was accepted without an error, yet it is gone: the rollback covered the whole turn.
  EXPECT_TRUE(messages->selectTextMessageByTextMessageId(1).isNull());

  // The rest of the turn opens a transaction of its own, committed with the turn.
  database().exec(QStringLiteral("PRAGMA max_page_count = 1000000"));
  messages->insertTextMessage(messageOf(3, 1, 1));
  // Without a new transaction the write would be committed by itself at once and no longer belong
  // to the turn.
  EXPECT_TRUE(database().isInTransaction());
  CommitCounter commits(database());
  endTurn();
  EXPECT_EQ(commits.count(), 1);
  openStorage();
  // Message 1 went with the rollback and message 2 was never stored, so 3 is the only id left.
  EXPECT_EQ(m_storage->textMessageDao()->selectAllTextMessageIds().list(), QList<qint64>{3});
  EXPECT_EQ(rolledBack, 1);
}

// Drives a separate automator directly on the storage's connection, so the exception of commit()
// can be seen. At the end of a turn the same failure does not come out of endTurn(), as the tests
// below show.
TEST_F(StorageTest, ACommitThatSqliteTurnsIntoARollbackIsToldAndThrown) {
  storage_impl::TransactionAutomator automator(&database());
  int rolledBack = 0;
  QObject::connect(&automator, &storage_impl::TransactionAutomator::transactionRolledBack,
                   [&] { ++rolledBack; });
  automator.ensureTransaction();
  // Written past the DAOs, so that only the local automator deals with the transaction.
  database().exec(QStringLiteral("INSERT INTO ROOM VALUES (1, 1, 'room', NULL, 0, 0)"));
  // A commit hook that refuses makes SQLite roll the transaction back instead.
  sqlite3_commit_hook(database().sqliteConnection(), [](void *) { return 1; }, nullptr);
  EXPECT_THROW(automator.commit(), DataLayerException);
  // The hook has to go before the next transaction, or that commit would be refused too.
  sqlite3_commit_hook(database().sqliteConnection(), nullptr, nullptr);
  EXPECT_EQ(rolledBack, 1);
  // The automator's own state and SQLite's must agree after the failure. If the automator still
  // believed in an open transaction, the next ensureTransaction() would have no reason to start
  // one.
  EXPECT_FALSE(automator.isInTransaction());
  EXPECT_FALSE(database().isInTransaction());
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM ROOM")), 0);

  automator.ensureTransaction();
  EXPECT_TRUE(database().isInTransaction());
  // Nobody calls commit() here: the automator commits by itself when the event loop runs.
  endTurn();
  EXPECT_FALSE(database().isInTransaction());
  EXPECT_EQ(rolledBack, 1);
}

// What the thread sends waits from the turn's first write to the end of its COMMIT; reads
// open nothing.
TEST_F(StorageTest, TheThreadsGateHoldsFromATurnsFirstWriteToItsCommit) {
  TurnCommitGate &gate = TurnCommitGate::current();
  QStringList sent;
  // A read comes first, to show that it does not make the gate hold.
  m_storage->roomDao()->selectAllRooms();
  EXPECT_FALSE(gate.isHolding());
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  EXPECT_TRUE(gate.isHolding());
  // Two callbacks are handed over: the first runs if the turn's commit succeeds, the second if it
  // fails. Neither may run while the gate holds.
  gate.send([&] { sent.append(QStringLiteral("answer")); },
            [&] { sent.append(QStringLiteral("failure")); });
  // A further write of the same turn neither lets the waiting answer out nor drops it.
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(2));
  EXPECT_TRUE(sent.isEmpty());
  endTurn();
  // One entry in all: the success callback ran once and the failure callback not at all.
  EXPECT_EQ(sent, QStringList{QStringLiteral("answer")});
  EXPECT_FALSE(gate.isHolding());
}

// A full disk fails turn after turn: each turn's sends get their failure answers, one Critical
// line covers the run, and no id of a failed turn comes again, in the run or after a restart.
TEST_F(StorageTest, FailedCommitsFailTheirTurnsSendsLogOncePerRunAndKeepTheIdsAhead) {
  TurnCommitGate &gate = TurnCommitGate::current();
  int rolledBack = 0;
  QObject::connect(m_storage.get(), &Storage::transactionRolledBack, [&] { ++rolledBack; });
  test_support::LogCapture log;
  RoomDao *rooms = m_storage->roomDao();
  QStringList sent;
  QList<qint64> ids;
  // A hook that returns a value other than 0 makes SQLite turn the COMMIT into a rollback. It
  // stays in place for all three turns, which makes them one run of failures.
  sqlite3_commit_hook(database().sqliteConnection(), [](void *) { return 1; }, nullptr);
  for (int turn = 0; turn < 3; ++turn) {
    // The counter update is part of the turn's transaction and is undone with it. The file alone
    // would give 1 in each turn, so the ids already handed out must be remembered outside the
    // transaction.
    ids.append(rooms->nextRoomId());
    rooms->insertOrReplaceRoom(roomOf(ids.last()));
    gate.send([&] { sent.append(QStringLiteral("stored")); },
              [&] { sent.append(QStringLiteral("failed")); });
    endTurn();
  }
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(sent, (QStringList{"failed", "failed", "failed"}));
  // The signal comes once per failed turn, while the Critical line below comes once for the whole
  // run.
  EXPECT_EQ(rolledBack, 3);
  EXPECT_FALSE(database().isInTransaction());
  EXPECT_TRUE(rooms->selectAllRooms().isEmpty());
  const QStringList critical = log.texts(QtCriticalMsg);
  // ASSERT stops the test here if the list is empty, since first() needs an element.
  ASSERT_EQ(critical.size(), 1);
  EXPECT_TRUE(critical.first().startsWith(
      QLatin1String(storage_impl::TransactionAutomator::kCommitFailedText)))
      << critical.first().toStdString();

  // Space is back: the next turn commits without a restart.
  sqlite3_commit_hook(database().sqliteConnection(), nullptr, nullptr);
  sent.clear();
  log.clear();
  // Drawn after the three failed turns, which used up 1 to 3.
  const qint64 next = rooms->nextRoomId();
  EXPECT_EQ(next, 4);
  rooms->insertOrReplaceRoom(roomOf(next));
  gate.send([&] { sent.append(QStringLiteral("stored")); },
            [&] { sent.append(QStringLiteral("failed")); });
  endTurn();
  EXPECT_EQ(sent, QStringList{QStringLiteral("stored")});
  // The first commit that succeeds after a run of failures ends the run with one Info line.
  EXPECT_EQ(log.texts(QtInfoMsg), QStringList{"Storage writes are committed again."});
  EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
  openStorage();
  // Only room 4 was ever committed; the rooms of the failed turns must not reappear.
  EXPECT_EQ(m_storage->roomDao()->selectAllRooms().size(), 1);
  // The committed turn also stored the counter, so the reopened file goes on after 4 although it
  // never held the ids 1 to 3.
  EXPECT_EQ(m_storage->roomDao()->nextRoomId(), 5);
}

// A COMMIT can fail and leave the transaction open (a deferred constraint); it is rolled back
// then, or the turn's writes would go out with a later turn after their answers said they
// failed.
TEST_F(StorageTest, ACommitThatFailsAndLeavesTheTransactionOpenIsRolledBack) {
  // The user and the room are committed in a turn of their own, so the rollback below leaves them
  // for message 3.
  m_storage->userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("alice")));
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  endTurn();
  int rolledBack = 0;
  QObject::connect(m_storage.get(), &Storage::transactionRolledBack, [&] { ++rolledBack; });
  QStringList sent;
  const test_support::LogCapture log;
  m_storage->textMessageDao()->insertTextMessage(messageOf(1, 1, 1));
  database().exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
  // User 99 does not exist, but with the check deferred the insert passes, and the error shows
  // only at the COMMIT.
  m_storage->textMessageDao()->insertTextMessage(messageOf(2, 99, 1));
  TurnCommitGate::current().send([&] { sent.append(QStringLiteral("stored")); },
                                 [&] { sent.append(QStringLiteral("failed")); });
  endTurn();
  // The failure callback ran, so message 1, valid by itself, has been reported as failed too and
  // must not be stored later.
  EXPECT_EQ(sent, QStringList{QStringLiteral("failed")});
  EXPECT_EQ(rolledBack, 1);
  EXPECT_FALSE(database().isInTransaction());
  EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);

  // A later turn that succeeds. Had the old transaction stayed open, message 1 could reach the
  // file together with this one.
  m_storage->textMessageDao()->insertTextMessage(messageOf(3, 1, 1));
  endTurn();
  openStorage();
  EXPECT_EQ(m_storage->textMessageDao()->selectAllTextMessageIds().list(), QList<qint64>{3});
}

// No turn ends between the write and the destruction, so closing the storage must commit by
// itself.
TEST_F(StorageTest, DestroyingRightAfterAWriteLeavesTheRowOnDisk) {
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(7));
  m_storage.reset();
  // A second, independent connection sees only what was committed.
  SQLiteDatabase raw(databasePath());
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 7")), 1);
}

// A commit costs one sync of the log; the close puts everything back into the database file and
// leaves no log beside it, so the file alone is the whole database.
TEST_F(StorageTest, WritesGoThroughASyncedLogThatTheCloseCheckpoints) {
  EXPECT_EQ(queryRows(database(), QStringLiteral("PRAGMA journal_mode"), 1),
            QStringList{QStringLiteral("wal")});
  EXPECT_EQ(queryInt64(database(), QStringLiteral("PRAGMA synchronous")), 2);
  QStringList traced;
  // From here on SQLite reports each statement it starts, and the callback gets the list through
  // the context pointer. The list has to live until the storage is closed, because the statements
  // of the close are wanted as well.
  sqlite3_trace_v2(
      database().sqliteConnection(), SQLITE_TRACE_STMT,
      [](unsigned, void *context, void *, void *sql) {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(static_cast<char *>(sql)));
        return 0;
      },
      &traced);
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  endTurn();
  // After the first turn the commit lies in the log file, which therefore exists and is not empty.
  EXPECT_TRUE(QFileInfo(databasePath() + QStringLiteral("-wal")).size() > 0);
  // Left uncommitted on purpose: the close must issue the second of the two COMMITs counted below.
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(2));
  m_storage.reset();
  EXPECT_EQ(traced.filter(QStringLiteral("COMMIT")).size(), 2) << traced.join('\n').toStdString();
  EXPECT_EQ(traced.filter(QStringLiteral("PRAGMA wal_checkpoint(3)")).size(), 1);
  // Both side files are checked before the raw connection opens, since reading a WAL database
  // creates them again.
  EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral("-wal")));
  EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral("-shm")));
  SQLiteDatabase raw(databasePath());
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM ROOM")), 2);
}

// The decision rests on the exact first seven characters, "SELECT" in capitals and one blank, and
// not on what the statement does. A reading statement in another spelling opens a transaction it
// does not need, which costs a commit but loses nothing.
TEST_F(StorageTest, OnlyTextsStartingWithUpperCaseSelectAndBlankStayOutsideATransaction) {
  struct Case {
    const char *sql;
    bool opensTransaction;
  };
  const Case cases[] = {
      {"SELECT 1", false},
      {"select 1", true},
      {" SELECT 1", true},
      {"SELECT\t1", true},
      {"PRAGMA user_version", true},
  };
  // A provider with an automator of its own, so the storage's own transactions do not affect the
  // result.
  storage_impl::StatementProvider provider(&database());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sql);
    SQLiteStatementWrapper statement(provider.statement(QString::fromUtf8(c.sql)));
    EXPECT_TRUE(statement.nextRow());
    EXPECT_EQ(provider.transactionAutomator()->isInTransaction(), c.opensTransaction);
    // Ends the transaction a case may have opened; the next case would otherwise find it still
    // open.
    endTurn();
  }
}
