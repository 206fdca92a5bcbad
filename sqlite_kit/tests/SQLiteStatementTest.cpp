/*
 * Checks single statements against a real database: how values are stored and read back, what
 * stepping and resetting do, and how failures surface. Most tests bind, step, read and reset in
 * that order, some of them repeatedly on one statement to show that it can be reused. Errors are
 * compared by the method named in the exception and by the message. Where a destructor must not
 * throw, the test captures the log instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "LogCapture.h"
#include "SQLiteDatabase.h"
#include "SQLiteStatement.h"
#include "SQLiteTestUtil.h"

using test_support::expectDataLayerException;

namespace {

class SQLiteStatementTest : public sqlite_kit_test::TempDirTest {
 protected:
  // The base class is constructed first, so databasePath() can be used here. Statements local to a
  // test are finalized before this member closes.
  SQLiteDatabase m_database{databasePath()};
};

TEST_F(SQLiteStatementTest, BindStoresEachTypeAsSpecified) {
  // The name labels a failing case, bindFirst sets parameter 1, and the other two fields are what
  // SQLite must report for it. The three bytes of "a\0b" become X'610062', which shows that the
  // zero byte does not cut the value short. Null and empty inputs must keep their type instead of
  // turning into NULL. The smallest int is written as -2147483647 - 1 because 2147483648 does not
  // fit an int, and 1 << 40 is 1099511627776.
  const struct {
    const char *name;
    std::function<void(SQLiteStatement &)> bindFirst;
    const char *storedType;
    const char *storedValue;
  } cases[] = {
      {"byte array", [](SQLiteStatement &s) { s.bind(1, QByteArray("a\0b", 3)); }, "blob",
       "X'610062'"},
      {"null byte array", [](SQLiteStatement &s) { s.bind(1, QByteArray()); }, "blob", "X''"},
      {"empty byte array", [](SQLiteStatement &s) { s.bind(1, QByteArray("")); }, "blob", "X''"},
      {"string", [](SQLiteStatement &s) { s.bind(1, QStringLiteral("grüß ☃")); }, "text",
       "'grüß ☃'"},
      {"null string", [](SQLiteStatement &s) { s.bind(1, QString()); }, "text", "''"},
      {"empty string", [](SQLiteStatement &s) { s.bind(1, QStringLiteral("")); }, "text", "''"},
      {"int", [](SQLiteStatement &s) { s.bind(1, -2147483647 - 1); }, "integer", "-2147483648"},
      {"qint64", [](SQLiteStatement &s) { s.bind(1, qint64(1) << 40); }, "integer",
       "1099511627776"},
      {"bool true", [](SQLiteStatement &s) { s.bind(1, true); }, "integer", "1"},
      {"bool false", [](SQLiteStatement &s) { s.bind(1, false); }, "integer", "0"},
  };
  // ?1 appears twice, so a single bind feeds both columns. typeof shows the storage class and
  // quote the value as an SQL literal, with no column reader converting it first.
  SQLiteStatement statement(QStringLiteral("SELECT typeof(?1), quote(?1)"), m_database);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    c.bindFirst(statement);
    ASSERT_TRUE(statement.nextRow());
    EXPECT_EQ(statement.columnString(0), QString::fromUtf8(c.storedType));
    EXPECT_EQ(statement.columnString(1), QString::fromUtf8(c.storedValue));
    EXPECT_FALSE(statement.nextRow());
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the next case
    // depends on this call.
    statement.reset();
  }
}

TEST_F(SQLiteStatementTest, BoundValuesAreCopies) {
  SQLiteStatement statement(QStringLiteral("SELECT ?, ?"), m_database);
  {
    QByteArray bytes("transient bytes");
    QString text = QStringLiteral("transient text");
    statement.bind(1, bytes);
    statement.bind(2, text);
    // Both buffers are overwritten, then destroyed at the end of the block, before the step reads
    // the parameters. A binding that merely pointed at the bytes would show x characters or freed
    // memory.
    bytes.fill('x');
    text.fill(QLatin1Char('x'));
  }
  ASSERT_TRUE(statement.nextRow());
  EXPECT_EQ(statement.columnByteArray(0), QByteArray("transient bytes"));
  EXPECT_EQ(statement.columnString(1), QStringLiteral("transient text"));
}

TEST_F(SQLiteStatementTest, BindOutsideTheParametersThrowsForEveryType) {
  // One entry per overload, since each makes its own SQLite call and checks the result itself.
  const std::function<void(SQLiteStatement &, int)> binders[] = {
      [](SQLiteStatement &s, int i) { s.bind(i, QByteArray("x")); },
      [](SQLiteStatement &s, int i) { s.bind(i, QStringLiteral("x")); },
      [](SQLiteStatement &s, int i) { s.bind(i, 1); },
      [](SQLiteStatement &s, int i) { s.bind(i, qint64(1)); },
      [](SQLiteStatement &s, int i) { s.bind(i, true); },
  };
  SQLiteStatement statement(QStringLiteral("SELECT ?"), m_database);
  for (const auto &bind : binders) {
    // The statement has one parameter, so 1 is the sole valid index: 0 and -1 lie below it and 2
    // above.
    for (const int index : {0, 2, -1}) {
      SCOPED_TRACE(index);
      expectDataLayerException([&] { bind(statement, index); },
                               QStringLiteral("SQLiteStatement::bind"),
                               QStringLiteral("column index out of range"));
    }
    // The same statement still accepts a valid index after three refused ones.
    EXPECT_NO_THROW(bind(statement, 1));
  }
}

TEST_F(SQLiteStatementTest, ColumnReadersOnNullAndEmptyValues) {
  // The first three columns are NULL, an empty blob and an empty text, which the readers cannot
  // tell apart. The last blob holds seven bytes: "gr", the two-byte C3 BC for ü, "a", a zero byte
  // and "b".
  SQLiteStatement statement(QStringLiteral("SELECT NULL, X'', '', 'a', X'00', X'6772C3BC610062'"),
                            m_database);
  ASSERT_TRUE(statement.nextRow());
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(statement.columnInt32(column), 0);
    EXPECT_EQ(statement.columnInt64(column), 0);
    EXPECT_FALSE(statement.columnBool(column));
    EXPECT_TRUE(statement.columnByteArray(column).isNull());
    EXPECT_TRUE(statement.columnString(column).isNull());
  }
  EXPECT_EQ(statement.columnByteArray(3), QByteArray("a"));
  EXPECT_EQ(statement.columnString(3), QStringLiteral("a"));
  // One zero byte is a value of length 1 and must not be taken for an empty one.
  EXPECT_EQ(statement.columnByteArray(4), QByteArray(1, '\0'));
  // A blob reads as the text of its UTF-8 bytes, a zero byte included.
  EXPECT_EQ(statement.columnString(5), QString::fromUtf8("gr\xC3\xBC" "a\0b", 7));
}

TEST_F(SQLiteStatementTest, IntegerColumnReaders) {
  // The first three values show that any nonzero number, negative ones included, reads as true.
  // The others are the largest 64-bit integer, the smallest 32-bit one, and 2 to the power of 32,
  // which needs the 64-bit reader.
  SQLiteStatement statement(
      QStringLiteral("SELECT -1, 2, 0, 9223372036854775807, -2147483648, 4294967296"),
      m_database);
  ASSERT_TRUE(statement.nextRow());
  EXPECT_TRUE(statement.columnBool(0));
  EXPECT_TRUE(statement.columnBool(1));
  EXPECT_FALSE(statement.columnBool(2));
  EXPECT_EQ(statement.columnInt64(3), std::numeric_limits<qint64>::max());
  EXPECT_EQ(statement.columnInt32(4), std::numeric_limits<qint32>::min());
  EXPECT_EQ(statement.columnInt64(5), qint64(4294967296));
}

TEST_F(SQLiteStatementTest, ExecRunsToTheEndOrThrows) {
  m_database.exec(QStringLiteral("CREATE TABLE T (X INTEGER UNIQUE)"));
  SQLiteStatement insert(QStringLiteral("INSERT INTO T VALUES (?)"), m_database);
  for (const int value : {1, 2, 3}) {
    insert.bind(1, value);
    insert.exec();
    insert.reset();
  }
  // 2 is already in the table from the loop, so the UNIQUE constraint rejects it.
  insert.bind(1, 2);
  expectDataLayerException([&] { insert.exec(); }, QStringLiteral("SQLiteStatement::exec"),
                           QStringLiteral("constraint failed"));
  // SQLite repeats the failed step's code on the following reset.
  expectDataLayerException([&] { insert.reset(); }, QStringLiteral("SQLiteStatement::reset"),
                           QStringLiteral("constraint failed"));
  // Although the reset threw, it did reset the statement, so binding and running work again.
  insert.bind(1, 4);
  insert.exec();
  insert.reset();

  SQLiteStatement count(QStringLiteral("SELECT COUNT(*) FROM T"), m_database);
  ASSERT_TRUE(count.nextRow());
  // The table holds 1, 2, 3 and 4; the rejected second 2 left no row.
  EXPECT_EQ(count.columnInt32(0), 4);
}

TEST_F(SQLiteStatementTest, ExecOnAStatementThatGivesARowThrowsWithAnEmptyMessage) {
  // The step returns SQLITE_ROW, which exec does not accept but errorText counts as a success
  // code, hence the empty message.
  SQLiteStatement statement(QStringLiteral("SELECT 1"), m_database);
  expectDataLayerException([&] { statement.exec(); }, QStringLiteral("SQLiteStatement::exec"),
                           QString());
}

TEST_F(SQLiteStatementTest, NextRowWalksTheRowsAndStartsOverAfterReset) {
  SQLiteStatement statement(
      QStringLiteral("WITH N(V) AS (VALUES (1), (2), (3)) SELECT V FROM N WHERE V >= ? "
                     "ORDER BY V"),
      m_database);
  // The same statement runs all cases in turn. Starting from 4 matches no row, so nextRow is false
  // at once; the case after it, giving 2 and 3, shows that an empty run does not spoil the next
  // one.
  const struct {
    int from;
    QList<int> rows;
  } cases[] = {{1, {1, 2, 3}}, {3, {3}}, {4, {}}, {2, {2, 3}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.from);
    statement.bind(1, c.from);
    QList<int> rows;
    while (statement.nextRow()) {
      rows.append(statement.columnInt32(0));
    }
    EXPECT_EQ(rows, c.rows);
    // Starts the query over; without it the bind of the next case would fail.
    statement.reset();
  }
}

TEST_F(SQLiteStatementTest, NextRowThrowsOnAFailingStep) {
  test_support::LogCapture capture;
  {
    // The smallest 64-bit integer has no positive counterpart, so abs overflows and the error
    // arises in the step, not in the prepare. The inner block finalizes the statement while the
    // capture is still active.
    SQLiteStatement statement(QStringLiteral("SELECT abs(-9223372036854775807 - 1)"),
                              m_database);
    expectDataLayerException([&] { statement.nextRow(); },
                             QStringLiteral("SQLiteStatement::nextRow"),
                             QStringLiteral("SQL logic error"));
  }
  // Finalizing repeats the failed step's code, which counts as a failure to log.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("\"SQL logic error\"")});
}

TEST_F(SQLiteStatementTest, FinalizeAfterAFailedStepIsLoggedNotThrown) {
  m_database.exec(QStringLiteral("CREATE TABLE T (X INTEGER UNIQUE); INSERT INTO T VALUES (1)"));
  // Holding the statement by unique_ptr lets the test choose the moment of finalizing.
  auto statement = std::make_unique<SQLiteStatement>(QStringLiteral("INSERT INTO T VALUES (1)"),
                                                     m_database);
  EXPECT_THROW(statement->exec(), DataLayerException);
  // The capture starts after the failed exec, so what it records comes from the destruction alone.
  test_support::LogCapture capture;
  // This is the reset of the unique_ptr, which destroys the statement, not SQLiteStatement::reset,
  // which would throw here.
  EXPECT_NO_THROW(statement.reset());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("\"constraint failed\"")});
}

// The throw comes from the member initializer, so the object never exists and its destructor has
// nothing to finalize.
TEST_F(SQLiteStatementTest, ConstructionPreparesOrThrows) {
  expectDataLayerException(
      [&] { SQLiteStatement statement(QStringLiteral("-- nothing"), m_database); },
      QStringLiteral("SQLiteDatabase::prepareStmt"),
      QStringLiteral("sqlStatement == nullptr; -- nothing"));
}

// The concept is true when the call compiles. As the check depends on a template parameter, a
// deleted overload makes it false instead of breaking the build.
template <typename Statement>
concept BindsStringLiteral = requires(Statement &s) { s.bind(1, "literal"); };
// Without the deleted const char* overload, the literal would decay to a pointer and convert to
// bool, which C++ prefers to the user-defined conversions to QString or QByteArray.
static_assert(!BindsStringLiteral<SQLiteStatement>, "a string literal must not bind as a bool");

}  // namespace
