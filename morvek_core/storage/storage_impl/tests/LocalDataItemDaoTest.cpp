/*
 * Checks reads and writes of local data items by id and by type, and the SQL triggers that come
 * with a stored StorageCache item, here called the snapshot. Storing a snapshot puts INSERT,
 * DELETE and UPDATE triggers on the other tables, and a later change to one of those tables
 * deletes the stored snapshots. The triggers stay in the schema until items are deleted by the
 * StorageCache type. The tests write through the DAOs or by raw SQL, then read the trigger rows in
 * sqlite_schema and count the rows with DATA_TYPE 2.
 */
#include "RemainingTablesFixture.h"

using namespace storage_impl_test;

namespace {

// The order counts: trigger texts are compared as a list in creation order, so a new table must be
// added at the position where its triggers are created. LOCAL_DATA_ITEM is left out because writes
// to it fire nothing. 12 tables with 3 events each give the 36 triggers expected below.
const QStringList kTriggeredTables = {
    QStringLiteral("ID_COUNTER"),
    QStringLiteral("USER"),
    QStringLiteral("USER_PICTURE"),
    QStringLiteral("ROOM"),
    QStringLiteral("ROOM_PICTURE"),
    QStringLiteral("USER_TO_ROOM_RELATION"),
    QStringLiteral("TEXT_MESSAGE"),
    QStringLiteral("ATTACHMENT"),
    QStringLiteral("ATTACHMENT_UPLOAD_TASK"),
    QStringLiteral("ATTACHMENT_DOWNLOAD_TASK"),
    QStringLiteral("SERVER_PROPERTY"),
    QStringLiteral("USER_SESSION_SNAPSHOT"),
};

LocalDataItem snapshotItem(qint64 id) {
  return LocalDataItem(id, LocalDataItemDataType::StorageCache, QByteArray("snapshot"));
}

LocalDataItem readMarksItem(qint64 id) {
  return LocalDataItem(id, LocalDataItemDataType::TextMessagesReadTimestamps, QByteArray("marks"));
}

class LocalDataItemDaoTest : public RemainingTablesTest {
 protected:
  // Ordering by rowid gives the order of creation, since SQLite appends new schema rows with
  // rising rowids.
  QStringList triggerNames() {
    return queryRows(database(),
                     QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger' "
                                    "ORDER BY rowid"),
                     1);
  }
  QStringList triggerSqls() {
    return queryRows(database(),
                     QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'trigger' "
                                    "ORDER BY rowid"),
                     1);
  }
  // The 2 is the stored code of StorageCache and also stands in the trigger text, so a new code
  // would have to be changed in both places.
  qint64 snapshotCount() {
    return queryInt64(database(),
                      QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2"));
  }
  QList<qint64> idsOf(const QList<LocalDataItem> &items) {
    QList<qint64> ids;
    for (const LocalDataItem &item : items) {
      ids.append(item.localDataItemId());
    }
    return ids;
  }
};

// Builds the expected text character by character, as sqlite_schema keeps the body of a CREATE
// TRIGGER as it was written; even a changed space would fail the comparison. For USER and INSERT
// it gives "CREATE TRIGGER ON_USER_ROW_INSERT AFTER INSERT ON USER ...". Within a table the event
// order is INSERT, DELETE, UPDATE.
QStringList triggerStatementsOf(const QStringList &tables) {
  QStringList statements;
  for (const QString &table : tables) {
    for (const char *event : {"INSERT", "DELETE", "UPDATE"}) {
      statements.append(
          QStringLiteral("CREATE TRIGGER ON_%1_ROW_%2 AFTER %2 ON %1 BEGIN DELETE FROM "
                         "LOCAL_DATA_ITEM WHERE DATA_TYPE = 2;END")
              .arg(table, QLatin1String(event)));
    }
  }
  return statements;
}

}  // namespace

TEST_F(LocalDataItemDaoTest, RowsComeBackInIdOrderWithinTheLimit) {
  EXPECT_TRUE(localDataItemDao()->selectLocalDataItemByLocalDataItemId(1).isNull());
  // Stored out of order, so that the rising ids expected below cannot come from the order of
  // insertion.
  for (qint64 id : {5, 2, 4, 1, 3}) {
    localDataItemDao()->insertOrReplaceLocalDataItem(readMarksItem(id));
  }
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(6));
  const LocalDataItemDataType marks = LocalDataItemDataType::TextMessagesReadTimestamps;
  EXPECT_EQ(idsOf(localDataItemDao()->selectLocalDataItemsByDataType(marks, -1)),
            QList<qint64>({1, 2, 3, 4, 5}));
  EXPECT_EQ(idsOf(localDataItemDao()->selectLocalDataItemsByDataType(marks, 2)),
            QList<qint64>({1, 2}));
  // A negative limit means no limit, whatever its size, while the limit 0 below gives an empty
  // list.
  EXPECT_EQ(idsOf(localDataItemDao()->selectLocalDataItemsByDataType(marks, -5)),
            QList<qint64>({1, 2, 3, 4, 5}));
  EXPECT_TRUE(localDataItemDao()->selectLocalDataItemsByDataType(marks, 0).isEmpty());
  EXPECT_EQ(localDataItemDao()->selectLocalDataItemByLocalDataItemId(6), snapshotItem(6));

  // Same id as an existing item, so the write replaces that row instead of failing.
  const LocalDataItem replaced(3, LocalDataItemDataType::TextMessagesReadTimestamps, "new");
  localDataItemDao()->insertOrReplaceLocalDataItem(replaced);
  EXPECT_EQ(localDataItemDao()->selectLocalDataItemByLocalDataItemId(3), replaced);
  localDataItemDao()->deleteLocalDataItemByLocalDataItemId(3);
  EXPECT_TRUE(localDataItemDao()->selectLocalDataItemByLocalDataItemId(3).isNull());
  // Removes the rest of the marks by type; item 6 has another type and must stay.
  localDataItemDao()->deleteLocalDataItemsByDataType(marks);
  EXPECT_EQ(idsOf(localDataItemDao()->selectLocalDataItemsByDataType(
                LocalDataItemDataType::StorageCache, -1)),
            QList<qint64>({6}));
  // Ids come from a counter and not from the highest id in the table: items 1 to 6 were stored
  // with explicit ids, yet the first allocated id is 1. This call has to come after the snapshot
  // check, because allocating an id deletes the snapshots.
  EXPECT_EQ(localDataItemDao()->nextLocalDataItemId(), 1);
}

TEST_F(LocalDataItemDaoTest, StoringASnapshotCreatesThe36TriggersOnce) {
  EXPECT_TRUE(triggerNames().isEmpty());
  // An item of another type must not create triggers; the first snapshot does.
  localDataItemDao()->insertOrReplaceLocalDataItem(readMarksItem(1));
  EXPECT_TRUE(triggerNames().isEmpty());

  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
  // Storing the same snapshot again must neither fail on the existing trigger names nor add a
  // second set.
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
  EXPECT_EQ(triggerSqls(), triggerStatementsOf(kTriggeredTables));
  EXPECT_EQ(triggerNames().size(), 36);
}

TEST_F(LocalDataItemDaoTest, AnyChangeToAnotherTableDeletesTheSnapshot) {
  // Rows that the changes below can refer to.
  userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("u1")));
  roomDao()->insertOrReplaceRoom(roomOf(1));
  textMessageDao()->insertTextMessage(messageOf(1, 1, 1));
  attachmentDao()->insertAttachment(attachmentOf(1, 1, 1));

  // One new row per table, and a condition that finds it again. The triggers run per affected row,
  // so a condition that matched nothing would fire nothing and fail the test. Ids of 100 keep
  // clear of the rows with id 1 stored above.
  struct Case {
    const char *table;
    const char *insertSql;
    const char *whereClause;
  };
  const Case cases[] = {
      {"ID_COUNTER", "INSERT INTO ID_COUNTER VALUES (100, 1)", "ENTITY_TYPE = 100"},
      {"USER", "INSERT INTO USER VALUES (100, 'u100', 'h', 1, 0, NULL, 1, 1)", "USER_ID = 100"},
      {"USER_PICTURE", "INSERT INTO USER_PICTURE VALUES (1, x'00', NULL, 1, 1)", "USER_ID = 1"},
      {"ROOM", "INSERT INTO ROOM VALUES (100, 1, 'r', NULL, 1, 1)", "ROOM_ID = 100"},
      {"ROOM_PICTURE", "INSERT INTO ROOM_PICTURE VALUES (1, x'00', NULL, 1, 1)", "ROOM_ID = 1"},
      {"USER_TO_ROOM_RELATION", "INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 1, NULL)",
       "USER_ID = 1"},
      {"TEXT_MESSAGE", "INSERT INTO TEXT_MESSAGE VALUES (100, 1, 1, 0, 1, 1, 't', NULL, 1, 1)",
       "TEXT_MESSAGE_ID = 100"},
      {"ATTACHMENT", "INSERT INTO ATTACHMENT VALUES (100, 1, 1, 1, 'f', 1, NULL, NULL, 1, 1)",
       "ATTACHMENT_ID = 100"},
      {"ATTACHMENT_UPLOAD_TASK", "INSERT INTO ATTACHMENT_UPLOAD_TASK VALUES (1, 'p', 1)",
       "ATTACHMENT_ID = 1"},
      {"ATTACHMENT_DOWNLOAD_TASK", "INSERT INTO ATTACHMENT_DOWNLOAD_TASK VALUES (1, 'p', 1)",
       "ATTACHMENT_ID = 1"},
      {"SERVER_PROPERTY", "INSERT INTO SERVER_PROPERTY VALUES (11, x'01')", "TYPE = 11"},
      {"USER_SESSION_SNAPSHOT", "INSERT INTO USER_SESSION_SNAPSHOT VALUES (x'6162', 1, x'', 1)",
       "USER_ID = 1"},
  };
  // Makes a table added to the list above fail here until it gets its own case.
  ASSERT_EQ(std::size(cases), size_t(kTriggeredTables.size()));
  for (const Case &c : cases) {
    const QString table = QLatin1String(c.table);
    const QString where = QLatin1String(c.whereClause);
    // The order is needed: the update and the delete act on the row that the insert made. Setting
    // rowid to itself changes no value but still counts as an update of the row, and it works for
    // each table without naming a column.
    const QStringList changes = {
        QLatin1String(c.insertSql),
        QStringLiteral("UPDATE %1 SET rowid = rowid WHERE %2").arg(table, where),
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
    };
    for (const QString &change : changes) {
      SCOPED_TRACE(change.toStdString());
      // Stored anew for each change, since the change before has deleted the snapshots. Two
      // snapshots with different ids show that the triggers delete by type and not by id.
      localDataItemDao()->insertOrReplaceLocalDataItem(readMarksItem(1));
      localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
      localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(3));
      ASSERT_EQ(snapshotCount(), 2);
      database().exec(change);
      EXPECT_EQ(snapshotCount(), 0);
      // The item of the other type survives, and the triggers stay in place after firing.
      EXPECT_FALSE(localDataItemDao()->selectLocalDataItemByLocalDataItemId(1).isNull());
      EXPECT_EQ(triggerNames().size(), 36);
    }
  }
}

TEST_F(LocalDataItemDaoTest, AllocatingAnyIdDeletesTheSnapshot) {
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(1));
  // Storing no user is enough: taking the id updates a counter row, and that write fires a
  // trigger.
  userDao()->nextUserId();
  EXPECT_EQ(snapshotCount(), 0);
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(1));
  // This holds for the ids of local data items too, so a caller must take the id before storing
  // the snapshot; the other way round, the allocation would delete what was just stored.
  localDataItemDao()->nextLocalDataItemId();
  EXPECT_EQ(snapshotCount(), 0);
}

// Covers an insert, a replace, a delete by id and a delete by another type, with a snapshot
// present. If this table had triggers as well, each of these writes would delete the snapshot.
TEST_F(LocalDataItemDaoTest, WritesToLocalDataItemsThemselvesFireNothing) {
  localDataItemDao()->insertOrReplaceLocalDataItem(readMarksItem(1));
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
  localDataItemDao()->insertOrReplaceLocalDataItem(readMarksItem(3));
  localDataItemDao()->insertOrReplaceLocalDataItem(
      LocalDataItem(1, LocalDataItemDataType::TextMessagesReadTimestamps, "changed"));
  localDataItemDao()->deleteLocalDataItemByLocalDataItemId(3);
  localDataItemDao()->deleteLocalDataItemsByDataType(
      LocalDataItemDataType::TextMessagesReadTimestamps);
  EXPECT_EQ(snapshotCount(), 1);
  EXPECT_EQ(triggerNames().size(), 36);
}

TEST_F(LocalDataItemDaoTest, OnlyDeletingByTheSnapshotTypeDropsTheTriggers) {
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(1));
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
  // Deleting by id keeps the triggers, which snapshot 2 still needs.
  localDataItemDao()->deleteLocalDataItemByLocalDataItemId(1);
  EXPECT_EQ(triggerNames().size(), 36);

  localDataItemDao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  EXPECT_TRUE(triggerNames().isEmpty());
  EXPECT_EQ(snapshotCount(), 0);
  // Again with nothing left to delete or drop.
  localDataItemDao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  // Looks for leftovers of any schema type, not just triggers. The underscore is escaped because
  // LIKE would otherwise let it match any character.
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE "
                                                  "name LIKE 'ON\\_%' ESCAPE '\\'")),
            0);
}

TEST_F(LocalDataItemDaoTest, TriggersSurviveAReopenAndLaterTablesWaitForTheNextStore) {
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(1));
  // The triggers are part of the database schema, so they must still be there after reopening,
  // without another store.
  endTurn();
  openStorage();
  EXPECT_EQ(triggerNames().size(), 36);
  EXPECT_EQ(snapshotCount(), 1);

  // A table created after the snapshot has no triggers yet, so the insert into it leaves the
  // snapshot in place. The next store adds the three missing ones, 36 + 3 = 39, and from then on a
  // change to LATER deletes the snapshots.
  database().exec(QStringLiteral("CREATE TABLE LATER (ID INTEGER PRIMARY KEY)"));
  database().exec(QStringLiteral("INSERT INTO LATER VALUES (1)"));
  EXPECT_EQ(snapshotCount(), 1);
  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(2));
  EXPECT_EQ(triggerNames().size(), 39);
  database().exec(QStringLiteral("INSERT INTO LATER VALUES (2)"));
  EXPECT_EQ(snapshotCount(), 0);
}

// SQLite refuses triggers on its own tables, so they must be left out, whatever creates them.
TEST_F(LocalDataItemDaoTest, InternalTablesGetNoTrigger) {
  // AUTOINCREMENT makes SQLite create sqlite_sequence, and ANALYZE makes it create sqlite_stat1;
  // the check below makes sure that both exist before the snapshot is stored.
  database().exec(QStringLiteral(
      "CREATE TABLE COUNTED (ID INTEGER PRIMARY KEY AUTOINCREMENT, V INTEGER);"
      "CREATE INDEX IDX_COUNTED_V ON COUNTED(V);"
      "INSERT INTO COUNTED (V) VALUES (1), (2);"
      "ANALYZE;"));
  ASSERT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE "
                                                  "name IN ('sqlite_sequence', 'sqlite_stat1')")),
            2);

  localDataItemDao()->insertOrReplaceLocalDataItem(snapshotItem(1));
  // COUNTED was created last, so its three triggers follow those of the 12 fixed tables.
  EXPECT_EQ(triggerSqls(), triggerStatementsOf(kTriggeredTables + QStringList{"COUNTED"}));
  // Compares the first 7 characters in lower case, which avoids the underscore wildcard of LIKE.
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE "
                                                  "type = 'trigger' AND "
                                                  "lower(substr(tbl_name, 1, 7)) = 'sqlite_'")),
            0);
  database().exec(QStringLiteral("INSERT INTO COUNTED (V) VALUES (3)"));
  EXPECT_EQ(snapshotCount(), 0);
  localDataItemDao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
  EXPECT_TRUE(triggerNames().isEmpty());
}
