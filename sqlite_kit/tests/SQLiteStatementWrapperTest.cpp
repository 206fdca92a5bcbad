/*
 * Runs SQLiteStatementWrapper against a real database file, with statements borrowed from the
 * fixture and with ones the wrapper prepares from SQL text. The insert and selectFrom helpers put
 * a short-lived wrapper around a long-lived statement, so the tests also rely on a statement being
 * reusable once the previous wrapper is gone. Binding and reading pass no index: the order of the
 * calls has to follow the order of the parameters and columns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "SQLiteDatabase.h"
#include "SQLiteStatement.h"
#include "SQLiteStatementWrapper.h"
#include "SQLiteTestUtil.h"

using test_support::expectDataLayerException;

namespace {

struct Row {
  qint64 id = 0;
  QString name;
  QByteArray data;
  int count = 0;
  bool flag = false;

  // Lets EXPECT_EQ compare whole lists of rows. A null and an empty QByteArray compare equal, so
  // the comparison does not tell the two apart.
  bool operator==(const Row &) const = default;
};

// A table of every bound type, and the fixed statements a cache would hold.
class SQLiteStatementWrapperTest : public sqlite_kit_test::TempDirTest {
 protected:
  SQLiteStatementWrapperTest() {
    // SQLite resolves table names when it prepares a statement, so the table comes before both
    // statements. UNIQUE on NAME gives the tests a constraint to violate.
    m_database.exec(QStringLiteral(
        "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT UNIQUE NOT NULL, DATA BLOB, "
        "COUNT INTEGER, FLAG INTEGER)"));
    m_insert = std::make_unique<SQLiteStatement>(
        QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?)"), m_database);
    m_select = std::make_unique<SQLiteStatement>(
        QStringLiteral("SELECT * FROM T WHERE ID >= ? ORDER BY ID"), m_database);
  }

  void insert(const Row &row) {
    SQLiteStatementWrapper wrapper(m_insert.get());
    wrapper.bind(row.id);
    wrapper.bind(row.name);
    wrapper.bind(row.data);
    wrapper.bind(row.count);
    wrapper.bind(row.flag);
    wrapper.exec();
  }

  static Row readRow(SQLiteStatementWrapper &wrapper) {
    Row row;
    row.id = wrapper.readInt64();
    row.name = wrapper.readString();
    row.data = wrapper.readByteArray();
    row.count = wrapper.readInt32();
    row.flag = wrapper.readBool();
    return row;
  }

  // Returns the rows with an ID of at least firstId, in ascending order whatever the insertion
  // order; the list is empty when none match.
  QList<Row> selectFrom(qint64 firstId) {
    SQLiteStatementWrapper wrapper(m_select.get());
    wrapper.bind(firstId);
    QList<Row> rows;
    while (wrapper.nextRow()) {
      rows.append(readRow(wrapper));
    }
    return rows;
  }

  // Members are destroyed in reverse order, so both statements go before the connection they
  // belong to, and the base class removes the directory last.
  SQLiteDatabase m_database{databasePath()};
  std::unique_ptr<SQLiteStatement> m_insert;
  std::unique_ptr<SQLiteStatement> m_select;
};

TEST_F(SQLiteStatementWrapperTest, BindsAndReadsInOrderRowAfterRow) {
  // The values include non-ASCII text, an empty blob, a negative number and a blob of 300 bytes.
  const QList<Row> rows = {
      {1, QStringLiteral("one"), QByteArray("\x01\x02", 2), 10, true},
      {2, QStringLiteral("zwei ü"), QByteArray(), -5, false},
      {3, QStringLiteral("three"), QByteArray(300, 'z'), 0, true},
  };
  for (const Row &row : rows) {
    insert(row);
  }
  EXPECT_EQ(selectFrom(1), rows);
  EXPECT_EQ(selectFrom(2), rows.mid(1));
  EXPECT_EQ(selectFrom(4), QList<Row>());
}

TEST_F(SQLiteStatementWrapperTest, EndOfABorrowedUseResetsTheStatement) {
  insert({1, QStringLiteral("a"), {}, 0, false});
  insert({2, QStringLiteral("b"), {}, 0, false});
  {
    // Left after the first of two rows.
    SQLiteStatementWrapper wrapper(m_select.get());
    wrapper.bind(qint64(1));
    ASSERT_TRUE(wrapper.nextRow());
    EXPECT_EQ(wrapper.readInt64(), 1);
  }
  {
    // SQLite refuses to bind to a statement that is still partway through its rows, so this use
    // works only if the first wrapper's end reset it.
    SQLiteStatementWrapper wrapper(m_select.get());
    wrapper.bind(qint64(2));
    ASSERT_TRUE(wrapper.nextRow());
    EXPECT_EQ(wrapper.readInt64(), 2);
    EXPECT_FALSE(wrapper.nextRow());
  }
}

TEST_F(SQLiteStatementWrapperTest, BorrowedUseAfterAFailedStepEndsQuietly) {
  insert({1, QStringLiteral("a"), {}, 0, false});
  test_support::LogCapture capture;
  // The ID is new but the name "a" is taken, so the step fails on the UNIQUE constraint.
  expectDataLayerException([&] { insert({2, QStringLiteral("a"), {}, 0, false}); },
                           QStringLiteral("SQLiteStatement::exec"),
                           QStringLiteral("constraint failed"));
  // sqlite3_reset reports the error of the failed step again; the wrapper's end must not log it as
  // a second failure.
  EXPECT_TRUE(capture.isEmpty());
  // The same ID with a free name succeeds, which shows that the failed insert stored nothing and
  // left the statement usable.
  insert({2, QStringLiteral("b"), {}, 0, false});
  EXPECT_EQ(selectFrom(1).size(), 2);
}

TEST_F(SQLiteStatementWrapperTest, BindPastTheLastParameterThrows) {
  SQLiteStatementWrapper wrapper(m_select.get());
  wrapper.bind(qint64(1));
  // The SELECT has a single parameter, so the second bind addresses position 2.
  expectDataLayerException([&] { wrapper.bind(qint64(2)); },
                           QStringLiteral("SQLiteStatement::bind"),
                           QStringLiteral("column index out of range"));
}

TEST_F(SQLiteStatementWrapperTest, OwnedStatementIsFinalizedAtTheEndOfUse) {
  insert({1, QStringLiteral("a"), {}, 0, false});
  insert({5, QStringLiteral("e"), {}, 0, false});
  test_support::LogCapture capture;
  {
    auto database = std::make_unique<SQLiteDatabase>(databasePath());
    {
      // The IDs are expected in key order, not list order: 5, 1, 7 gives 1 and 5, as no row has ID
      // 7.
      SQLiteStatementWrapper wrapper(QStringLiteral("SELECT ID FROM T WHERE ID IN (5,1,7)"),
                                     *database);
      QList<qint64> ids;
      while (wrapper.nextRow()) {
        ids.append(wrapper.readInt64());
      }
      EXPECT_EQ(ids, (QList<qint64>{1, 5}));
    }
    // Closing fails and logs while any statement of the connection is still alive.
    database.reset();
  }
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SQLiteStatementWrapperTest, OwnedStatementThatCannotBePreparedThrows) {
  expectDataLayerException(
      [&] { SQLiteStatementWrapper wrapper(QStringLiteral("SELECT FROM"), m_database); },
      QStringLiteral("SQLiteDatabase::prepareStmt"),
      QStringLiteral("SQL logic error; SELECT FROM"));
}

// The call has to depend on a template parameter: only then does an invalid bind make the concept
// false instead of failing to compile. Without a guard, a literal's pointer would prefer the
// built-in conversion to bool over a conversion to QString.
template <typename Wrapper>
concept WrapperBindsStringLiteral = requires(Wrapper &w) {
  w.bind("literal");
};
static_assert(!WrapperBindsStringLiteral<SQLiteStatementWrapper>,
              "a string literal must not bind as a bool");

}  // namespace
