#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>

#include "LogCapture.h"
#include "SQLiteDatabase.h"
#include "SQLiteStatement.h"
#include "SQLiteTestUtil.h"

using test_support::expectDataLayerException;

namespace {

class SQLiteDatabaseTest : public sqlite_kit_test::TempDirTest {};

// Restarts the library in another threading mode for the life of the guard; needs every
// connection of the process closed on both ends.
class ThreadingModeGuard {
 public:
  // sqlite3_config is accepted only while the library is shut down; the next open initializes it
  // again in the new mode.
  explicit ThreadingModeGuard(int mode) {
    EXPECT_EQ(sqlite3_shutdown(), SQLITE_OK);
    EXPECT_EQ(sqlite3_config(mode), SQLITE_OK);
  }
  // Serialized mode is put back explicitly for the tests that follow, whatever mode the guard had
  // set.
  ~ThreadingModeGuard() {
    EXPECT_EQ(sqlite3_shutdown(), SQLITE_OK);
    EXPECT_EQ(sqlite3_config(SQLITE_CONFIG_SERIALIZED), SQLITE_OK);
  }
};

// Reads the first column of the first row. The statement is finalized on return, so it cannot keep
// the caller's connection from closing.
qint64 singleInt64(SQLiteDatabase &database, const QString &sql) {
  SQLiteStatement statement(sql, database);
  EXPECT_TRUE(statement.nextRow()) << sql.toStdString();
  return statement.columnInt64(0);
}

TEST_F(SQLiteDatabaseTest, CreatesTheFileAndOpensItReadWrite) {
  // Without this check, a file left over from elsewhere would let the test pass though nothing was
  // created.
  ASSERT_FALSE(QFileInfo::exists(databasePath()));
  SQLiteDatabase database(databasePath());
  EXPECT_TRUE(QFileInfo::exists(databasePath()));
  // SQLite answers 0 for a writable database, 1 for a read-only one and -1 for an unknown name.
  EXPECT_EQ(sqlite3_db_readonly(database.sqliteConnection(), "main"), 0);
  database.exec(QStringLiteral("CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (7); "
                               "INSERT INTO T VALUES (8)"));
  // 7 + 8 = 15 shows that all three statements of the text ran, not just the first.
  EXPECT_EQ(singleInt64(database, QStringLiteral("SELECT SUM(X) FROM T")), 15);
}

TEST_F(SQLiteDatabaseTest, PathIsPassedAsUtf8) {
  // The characters outside ASCII make a wrong encoding visible: the file would then appear under
  // another name and the lookup below would miss it.
  const QString filePath = path(QStringLiteral("bäse ☃.db"));
  { SQLiteDatabase database(filePath); }
  EXPECT_TRUE(QFileInfo::exists(filePath));
}

TEST_F(SQLiteDatabaseTest, WaitsForALockedDatabaseAsLongAsPossible) {
  SQLiteDatabase database(databasePath());
  EXPECT_EQ(singleInt64(database, QStringLiteral("PRAGMA busy_timeout")), 2147483647);
}

TEST_F(SQLiteDatabaseTest, ReportsExtendedResultCodes) {
  SQLiteDatabase database(databasePath());
  database.exec(QStringLiteral("CREATE TABLE T (X INTEGER UNIQUE); INSERT INTO T VALUES (1)"));
  EXPECT_THROW(database.exec(QStringLiteral("INSERT INTO T VALUES (1)")), DataLayerException);
  // With extended codes off, this would return the plain SQLITE_CONSTRAINT, which does not say
  // which kind of constraint failed.
  EXPECT_EQ(sqlite3_errcode(database.sqliteConnection()), SQLITE_CONSTRAINT_UNIQUE);
}

TEST_F(SQLiteDatabaseTest, IsSerializedEvenWhenTheLibraryDefaultsToMultiThread) {
  // Declared before the database, the guard is destroyed after it, so no connection is open when
  // the library shuts down again.
  ThreadingModeGuard guard(SQLITE_CONFIG_MULTITHREAD);
  sqlite3 *plain = nullptr;
  // Opened without a mutex flag, this connection takes the library's default. Its missing mutex
  // proves that the guard worked, so the mutex found further down must come from the wrapper's own
  // flag.
  ASSERT_EQ(sqlite3_open_v2(":memory:", &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_db_mutex(plain), nullptr) << "the check cannot tell the modes apart";
  sqlite3_close(plain);

  SQLiteDatabase database(databasePath());
  EXPECT_NE(sqlite3_db_mutex(database.sqliteConnection()), nullptr);
}

TEST_F(SQLiteDatabaseTest, KeepsAPrivateCacheWhenSharedCacheIsEnabled) {
  // Enabling the shared cache affects only connections opened afterwards, so the guard has to come
  // before the writer and the reader.
  struct SharedCacheGuard {
    SharedCacheGuard() { EXPECT_EQ(sqlite3_enable_shared_cache(1), SQLITE_OK); }
    ~SharedCacheGuard() { sqlite3_enable_shared_cache(0); }
  } guard;
  SQLiteDatabase writer(databasePath());
  SQLiteDatabase reader(databasePath());
  // The transaction stays open over the reader's query, so the new table is not yet committed and
  // the reader must count 0 schema entries.
  writer.exec(QStringLiteral("BEGIN; CREATE TABLE T (X INTEGER)"));
  // A shared cache would lock the schema against the reader; a private one shows it the last
  // committed state.
  EXPECT_EQ(singleInt64(reader, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema")), 0);
  writer.exec(QStringLiteral("COMMIT"));
}

TEST_F(SQLiteDatabaseTest, OpenFailureNamesTheFile) {
  // SQLITE_OPEN_CREATE creates a missing file but not a missing directory, so this open fails.
  const QString inMissingDirectory = path(QStringLiteral("missing/test.db"));
  expectDataLayerException([&] { SQLiteDatabase database(inMissingDirectory); },
                           QStringLiteral("SQLiteDatabase::SQLiteDatabase"),
                           QStringLiteral("unable to open database file; ") + inMissingDirectory);
  // A directory cannot be opened as a database file either, and it gives the same message with its
  // own path.
  const QString directory = m_dir.path();
  expectDataLayerException([&] { SQLiteDatabase database(directory); },
                           QStringLiteral("SQLiteDatabase::SQLiteDatabase"),
                           QStringLiteral("unable to open database file; ") + directory);
}

TEST_F(SQLiteDatabaseTest, ExecFailuresCarryTheErrorTextAndTheSql) {
  SQLiteDatabase database(databasePath());
  database.exec(QStringLiteral("CREATE TABLE T (X INTEGER UNIQUE NOT NULL); "
                               "INSERT INTO T VALUES (1)"));
  // The UNIQUE and NOT NULL cases have different extended codes but share the text of their
  // primary code. The fourth case inserts 2 before it fails; with the 1 from the setup this makes
  // the 2 rows counted at the end. COMMIT fails because no transaction is open.
  const struct {
    const char *sql;
    const char *errorText;
  } cases[] = {
      {"SELEC 1", "SQL logic error"},
      {"INSERT INTO T VALUES (1)", "constraint failed"},
      {"INSERT INTO T VALUES (NULL)", "constraint failed"},
      {"INSERT INTO T VALUES (2); INSERT INTO MISSING VALUES (3)", "SQL logic error"},
      {"COMMIT", "SQL logic error"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    expectDataLayerException([&] { database.exec(sql); }, QStringLiteral("SQLiteDatabase::exec"),
                             QString::fromUtf8(c.errorText) + QStringLiteral("; ") + sql);
  }
  // The statements before a failing one in the same text stay done; SQLite undoes only the
  // failing one.
  EXPECT_EQ(singleInt64(database, QStringLiteral("SELECT COUNT(*) FROM T")), 2);
}

TEST_F(SQLiteDatabaseTest, PrepareFailures) {
  SQLiteDatabase database(databasePath());
  // The first four texts compile to no statement, the last two do not compile at all. The message
  // repeats the SQL unchanged, so three blanks follow the separator's own blank in the second
  // case.
  const struct {
    const char *sql;
    const char *message;
  } cases[] = {
      {"", "sqlStatement == nullptr; "},
      {"   ", "sqlStatement == nullptr;    "},
      {"-- only a comment", "sqlStatement == nullptr; -- only a comment"},
      {"/* a comment */", "sqlStatement == nullptr; /* a comment */"},
      {"SELECT * FROM MISSING", "SQL logic error; SELECT * FROM MISSING"},
      {"SELECT 'ü", "SQL logic error; SELECT 'ü"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    // The finalize is reached only if a prepare unexpectedly succeeds, and then keeps its
    // statement from leaking.
    expectDataLayerException([&] { sqlite3_finalize(database.prepareStmt(sql)); },
                             QStringLiteral("SQLiteDatabase::prepareStmt"),
                             QString::fromUtf8(c.message));
  }
}

TEST_F(SQLiteDatabaseTest, PrepareIgnoresTextAfterTheFirstStatement) {
  SQLiteDatabase database(databasePath());
  // SQLite compiles up to the end of the first statement, so even the invalid tail raises no
  // error.
  EXPECT_EQ(singleInt64(database, QStringLiteral("SELECT 1; SELECT 2; NOT EVEN SQL")), 1);
}

TEST_F(SQLiteDatabaseTest, CloseWithAnOpenStatementIsLoggedNotThrown) {
  // The database lives on the heap so that its destruction can be placed inside the log capture.
  auto *database = new SQLiteDatabase(databasePath());
  sqlite3_stmt *leftOpen = database->prepareStmt(QStringLiteral("SELECT 1"));
  {
    test_support::LogCapture capture;
    delete database;
    // The refused close returns SQLITE_BUSY, whose text is "database is locked"; the inner quotes
    // come from streaming a QString to qCritical.
    EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("\"database is locked\"")});
    EXPECT_TRUE(capture.contains(QtCriticalMsg, QStringLiteral("\"database is locked\"")));
  }
  // The failed close leaves the connection open; end it for the leak checker.
  sqlite3 *connection = sqlite3_db_handle(leftOpen);
  // The order matters: the close succeeds only after the connection's last statement is finalized.
  sqlite3_finalize(leftOpen);
  EXPECT_EQ(sqlite3_close(connection), SQLITE_OK);
}

}  // namespace

// Counts handler calls over four ways to fail: running text, stepping by exec, resetting after
// that, and stepping by nextRow. Each must raise the count by exactly one before the exception
// arrives.
TEST_F(SQLiteDatabaseTest, EveryFailureIsToldBeforeItIsThrownAndSuccessesAreNot) {
  SQLiteDatabase database(databasePath());
  database.exec(QStringLiteral("CREATE TABLE T (X INTEGER UNIQUE); INSERT INTO T VALUES (1)"));
  int failures = 0;
  bool toldBeforeThrow = true;
  database.setFailureHandler([&] { ++failures; });
  const auto expectOneMoreFailure = [&](const char *label, const std::function<void()> &action) {
    SCOPED_TRACE(label);
    const int before = failures;
    try {
      action();
      ADD_FAILURE() << "no DataLayerException thrown";
    } catch (const DataLayerException &) {
      // By the time the exception is caught, the handler must have run once; a later or doubled
      // call turns the flag false for good.
      toldBeforeThrow = toldBeforeThrow && failures == before + 1;
    }
  };
  SQLiteStatement duplicate(QStringLiteral("INSERT INTO T VALUES (1)"), database);
  SQLiteStatement reading(QStringLiteral("SELECT X FROM T"), database);
  // This statement is deliberately left in the middle of its rows. An interrupt stays in force
  // only while some statement is running, so without it the interrupted step further down would
  // simply succeed.
  EXPECT_TRUE(reading.nextRow());
  database.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
  EXPECT_EQ(failures, 0);

  expectOneMoreFailure("exec", [&] { database.exec(QStringLiteral("INSERT INTO T VALUES (1)")); });
  expectOneMoreFailure("statement exec", [&] { duplicate.exec(); });
  // The reset returns the code of the failed exec before it, so the same violation is told a
  // second time.
  expectOneMoreFailure("statement reset", [&] { duplicate.reset(); });
  expectOneMoreFailure("statement step", [&] {
    SQLiteStatement statement(QStringLiteral("SELECT X FROM T"), database);
    // The interrupt is still pending when the new statement takes its first step, which therefore
    // fails.
    sqlite3_interrupt(database.sqliteConnection());
    statement.nextRow();
  });
  EXPECT_TRUE(toldBeforeThrow);
  // A failed prepare is no failure of a statement's run.
  EXPECT_THROW(SQLiteStatement(QStringLiteral("SELEC"), database), DataLayerException);
  // Four failing actions give 4; the failed prepare added nothing.
  EXPECT_EQ(failures, 4);
}

// BEGIN switches SQLite's autocommit mode off and COMMIT switches it on again, which is all that
// isInTransaction looks at.
TEST_F(SQLiteDatabaseTest, IsInTransactionBetweenBeginAndCommit) {
  SQLiteDatabase database(databasePath());
  EXPECT_FALSE(database.isInTransaction());
  database.exec(QStringLiteral("BEGIN TRANSACTION"));
  EXPECT_TRUE(database.isInTransaction());
  database.exec(QStringLiteral("COMMIT"));
  EXPECT_FALSE(database.isInTransaction());
}
