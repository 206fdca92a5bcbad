// The SQLite wrapper against the same work done with raw sqlite3 calls, in one run: prepared
// inserts in transactions of 1000 rows, and prepared point selects reading every column. The
// ratio of each pair is the wrapper's cost.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "SQLiteDatabase.h"
#include "SQLiteStatement.h"
#include "SQLiteStatementWrapper.h"

namespace {

// One benchmark iteration handles this many rows, so the printed time is that of 1000 rows, not of
// one.
constexpr int kRowsPerTransaction = 1000;
constexpr qint64 kPrefilledRows = 10000;

// One column for each kind of value the wrapper is measured with: 64-bit id, string, bytes, int
// and bool.
const char kCreateTable[] =
    "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL, DATA BLOB, COUNT INTEGER, "
    "FLAG INTEGER)";
const char kInsert[] = "INSERT INTO T VALUES (?, ?, ?, ?, ?)";
const char kSelect[] = "SELECT * FROM T WHERE ID = ?";

const QString kName = QStringLiteral("a user name of ordinary length");
const QByteArray kData(64, 'x');

void check(int result, int expected, benchmark::State &state) {
  if (result != expected) {
    state.SkipWithError(sqlite3_errstr(result));
  }
}

// A fresh database file per benchmark, opened through the wrapper or raw with the same flags.
struct WrappedDatabase {
  // Declared before the database because members are built in this order and destroyed in reverse:
  // the directory exists before the file is opened and outlives the connection.
  QTemporaryDir dir;
  std::unique_ptr<SQLiteDatabase> database{
      new SQLiteDatabase(dir.filePath(QStringLiteral("bench.db")))};
  WrappedDatabase() { database->exec(QString::fromLatin1(kCreateTable)); }
};

struct RawDatabase {
  QTemporaryDir dir;
  sqlite3 *connection = nullptr;
  RawDatabase() {
    const QByteArray path = dir.filePath(QStringLiteral("bench.db")).toUtf8();
    // The chain stops at the first call that fails. A constructor has no benchmark state to report
    // to, so the whole run is ended.
    if (sqlite3_open_v2(path.constData(), &connection, 0x02050006, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(connection, 0x7FFFFFFF) != SQLITE_OK ||
        sqlite3_exec(connection, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::abort();
    }
  }
  // Runs before the directory member is destroyed. sqlite3_close refuses while statements are
  // still open, so the benchmarks finalize theirs first.
  ~RawDatabase() { sqlite3_close(connection); }
};

// The binds carry no index, so their order has to follow the columns of the table. A new wrapper
// object is made for each row around the same prepared statement, and its cost is part of what is
// measured.
void wrapperInsert(SQLiteStatement &insert, qint64 id) {
  SQLiteStatementWrapper wrapper(&insert);
  wrapper.bind(id);
  wrapper.bind(kName);
  wrapper.bind(kData);
  // For id 1234 the count is 234 and the flag is true, as the id is even; rawInsert() computes the
  // same values.
  wrapper.bind(int(id % 1000));
  wrapper.bind(id % 2 == 0);
  wrapper.exec();
}

int rawInsert(sqlite3_stmt *insert, qint64 id) {
  // Converted for each row, since the raw side also starts from a QString; a conversion done once
  // would make it look cheaper.
  const QByteArray name = kName.toUtf8();
  sqlite3_bind_int64(insert, 1, id);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed here because the name is gone
  // when the function returns.
  sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(insert, 3, kData.constData(), int(kData.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert, 4, int(id % 1000));
  sqlite3_bind_int(insert, 5, id % 2 == 0 ? 1 : 0);
  const int result = sqlite3_step(insert);
  // Makes the statement ready for the next row's binds; the step's result was kept before.
  sqlite3_reset(insert);
  return result;
}

void BM_InsertWrapper(benchmark::State &state) {
  WrappedDatabase db;
  SQLiteStatement insert(QString::fromLatin1(kInsert), *db.database);
  // Runs on over all iterations, so the primary keys do not collide: the second iteration starts
  // at 1001.
  qint64 id = 0;
  for (auto _ : state) {
    db.database->exec(QStringLiteral("BEGIN TRANSACTION"));
    for (int i = 0; i < kRowsPerTransaction; ++i) {
      wrapperInsert(insert, ++id);
    }
    db.database->exec(QStringLiteral("COMMIT"));
  }
  state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

void BM_InsertRaw(benchmark::State &state) {
  RawDatabase db;
  sqlite3_stmt *insert = nullptr;
  // The persistent flag tells SQLite that the statement will be kept and reused for long.
  sqlite3_prepare_v3(db.connection, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
  qint64 id = 0;
  for (auto _ : state) {
    sqlite3_exec(db.connection, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRowsPerTransaction; ++i) {
      check(rawInsert(insert, ++id), SQLITE_DONE, state);
    }
    sqlite3_exec(db.connection, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

void BM_SelectWrapper(benchmark::State &state) {
  WrappedDatabase db;
  {
    // The inner block ends the insert statement before the select is prepared, and the filling
    // lies outside the timed loop.
    SQLiteStatement insert(QString::fromLatin1(kInsert), *db.database);
    db.database->exec(QStringLiteral("BEGIN TRANSACTION"));
    for (qint64 id = 1; id <= kPrefilledRows; ++id) {
      wrapperInsert(insert, id);
    }
    db.database->exec(QStringLiteral("COMMIT"));
  }
  SQLiteStatement select(QString::fromLatin1(kSelect), *db.database);
  qint64 id = 0;
  qint64 checksum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRowsPerTransaction; ++i) {
      // Cycles through 1 to 10000: after 10000 the remainder is 0 and the next id is 1, so each id
      // asked for exists.
      id = id % kPrefilledRows + 1;
      SQLiteStatementWrapper wrapper(&select);
      wrapper.bind(id);
      if (wrapper.nextRow()) {
        // The reads also carry no index and must follow the column order of the table.
        checksum += wrapper.readInt64();
        checksum += wrapper.readString().size();
        checksum += wrapper.readByteArray().size();
        checksum += wrapper.readInt32();
        checksum += wrapper.readBool();
      }
    }
  }
  // Using the sum keeps the compiler from dropping the reads as dead work.
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

void BM_SelectRaw(benchmark::State &state) {
  RawDatabase db;
  sqlite3_stmt *insert = nullptr;
  sqlite3_prepare_v3(db.connection, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
  sqlite3_exec(db.connection, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  for (qint64 id = 1; id <= kPrefilledRows; ++id) {
    rawInsert(insert, id);
  }
  sqlite3_exec(db.connection, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);

  sqlite3_stmt *select = nullptr;
  sqlite3_prepare_v3(db.connection, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
  qint64 id = 0;
  qint64 checksum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRowsPerTransaction; ++i) {
      id = id % kPrefilledRows + 1;
      sqlite3_bind_int64(select, 1, id);
      // The id is the primary key, so there is at most one row and a single step is enough.
      if (sqlite3_step(select) == SQLITE_ROW) {
        checksum += sqlite3_column_int64(select, 0);
        // The text is fetched before its byte count, so that the count belongs to the UTF-8 form.
        // The pointer holds until the next step or reset, hence the copy at once.
        const unsigned char *name = sqlite3_column_text(select, 1);
        checksum += QString::fromUtf8(reinterpret_cast<const char *>(name),
                                      sqlite3_column_bytes(select, 1)).size();
        const void *data = sqlite3_column_blob(select, 2);
        checksum += QByteArray(static_cast<const char *>(data),
                               sqlite3_column_bytes(select, 2)).size();
        checksum += sqlite3_column_int(select, 3);
        checksum += sqlite3_column_int(select, 4) != 0;
      }
      // Needed whether or not a row was found: SQLite rejects a bind on a statement that has been
      // stepped and not reset.
      sqlite3_reset(select);
    }
  }
  sqlite3_finalize(select);
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(state.iterations() * kRowsPerTransaction);
}

}  // namespace

BENCHMARK(BM_InsertWrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectWrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectRaw)->Unit(benchmark::kMicrosecond);
