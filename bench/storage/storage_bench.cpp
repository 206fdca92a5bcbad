// The SQLite storage against raw sqlite3 in one run. Text messages: 100k rows inserted through
// the DAO in event-loop turns of 1000 (each turn one transaction, committed by the storage's
// zero-interval timer), and the same rows inserted with a raw prepared statement in explicit
// transactions of 1000 on a second storage's connection (same flags, pragmas and schema); the
// counter "dao_to_raw" is the storage's cost. Memberships: the start-up read of 500k relations,
// beside a raw loop reading the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "QuietMessages.h"
#include "RoomDao.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

namespace {

// With 1000 rows a turn this makes 100 transactions on either side.
constexpr qint64 kTextMessages = 100000;
constexpr qint64 kRowsPerTurn = 1000;
constexpr qint64 kUsers = 20;
constexpr qint64 kRooms = 20;

// No event loop runs by itself here, so the storage's timer gets its chance to commit in this call
// alone; without it the writes would pile up uncommitted.
void endTurn() { QCoreApplication::processEvents(); }

// A storage in a fresh directory with the users and rooms that the foreign keys need.
struct BenchStorage {
  // Declared before the storage, so the directory is there when the file is opened and is removed
  // after the storage is gone.
  QTemporaryDir dir;
  std::unique_ptr<storage_impl::StorageImpl> storage{
      new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db")))};

  BenchStorage() {
    for (qint64 id = 1; id <= kUsers; ++id) {
      storage->userDao()->insertOrReplaceUser(User(id, QStringLiteral("user%1").arg(id),
                                                   QStringLiteral("hash"), UserStatus::Active,
                                                   false, UserProperties(), 1, 1));
    }
    for (qint64 id = 1; id <= kRooms; ++id) {
      storage->roomDao()->insertOrReplaceRoom(
          Room(id, RoomType::Public, QStringLiteral("room%1").arg(id), RoomProperties(), 1, 1));
    }
    // Commits the users and rooms before any timing starts. insertRaw() also depends on it: SQLite
    // refuses a BEGIN while a transaction is open on the same connection.
    endTurn();
  }
  // The storage owns this connection; callers finalize their own statements but must not close it.
  sqlite3 *connection() { return storage->sqliteDatabase().sqliteConnection(); }
};

// The remainders keep both references within the rows that BenchStorage made: id 19 gives user and
// room 20, id 20 gives 1 again. Both insert paths use this function, so they write equal rows.
TextMessage messageOf(qint64 id) {
  return TextMessage(id, 1 + id % kUsers, 1 + id % kRooms, 0, TextMessageType::Regular,
                     TextMarkupType::TextPlain,
                     QStringLiteral("A message of ordinary length, number %1").arg(id),
                     TextMessageProperties(), 1700000000000 + id, 1700000000000 + id);
}

// The time covers the inserts and the turns that commit them; building the storage is over before
// the timer starts.
double insertThroughDao() {
  BenchStorage bench;
  TextMessageDao *messages = bench.storage->textMessageDao();
  QElapsedTimer timer;
  timer.start();
  for (qint64 id = 1; id <= kTextMessages; ++id) {
    messages->insertTextMessage(messageOf(id));
    if (id % kRowsPerTurn == 0) {
      endTurn();
    }
  }
  // Commits what a last, partly filled turn would leave. With 100000 rows the loop has already
  // ended the turn at the last one.
  endTurn();
  return double(timer.nsecsElapsed()) / 1e9;
}

double insertRaw() {
  BenchStorage bench;
  sqlite3 *db = bench.connection();
  sqlite3_stmt *statement = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, "
                     "PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, "
                     "TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
                     "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  QElapsedTimer timer;
  timer.start();
  for (qint64 id = 1; id <= kTextMessages; ++id) {
    // Opens a transaction at ids 1, 1001, 2001 and so on; the commit below closes it at 1000, 2000
    // and so on. The number of messages must be a multiple of 1000, or the last rows would stay
    // uncommitted.
    if (id % kRowsPerTurn == 1) {
      sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    }
    // The same work per row as the DAO: build the value, encode text and properties.
    const TextMessage message = messageOf(id);
    const QByteArray text = message.text().toUtf8();
    const QByteArray properties = message.properties().toByteArray();
    sqlite3_bind_int64(statement, 1, message.textMessageId());
    sqlite3_bind_int64(statement, 2, message.userId());
    sqlite3_bind_int64(statement, 3, message.roomId());
    sqlite3_bind_int64(statement, 4, message.parentTextMessageId());
    sqlite3_bind_int(statement, 5, message.textMessageType().toInt());
    sqlite3_bind_int(statement, 6, message.textMarkupType().toInt());
    // The message text is bound as a blob of its UTF-8 bytes, not as SQL text.
    sqlite3_bind_blob(statement, 7, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    // A pointer that is not null, with length 0, stores an empty blob; SQLite would store NULL for
    // a null pointer.
    sqlite3_bind_blob(statement, 8, properties.isEmpty() ? "" : properties.constData(),
                      int(properties.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 9, message.createdUtcMillis());
    sqlite3_bind_int64(statement, 10, message.lastModifiedUtcMillis());
    sqlite3_step(statement);
    sqlite3_reset(statement);
    if (id % kRowsPerTurn == 0) {
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  sqlite3_finalize(statement);
  return seconds;
}

// Both sides run in each iteration, so they meet the same state of the machine. The time the
// library prints also includes building the two storages; the counters hold the insert times
// alone.
void BM_TextMessageInsert_DaoVsRaw(benchmark::State &state) {
  double daoSeconds = 0;
  double rawSeconds = 0;
  for (auto _ : state) {
    daoSeconds += insertThroughDao();
    rawSeconds += insertRaw();
  }
  const double iterations = double(state.iterations());
  state.counters["dao_s"] = daoSeconds / iterations;
  state.counters["raw_s"] = rawSeconds / iterations;
  // A ratio of the sums, so the number of iterations cancels out: 6 s against 4 s gives 1.5.
  state.counters["dao_to_raw"] = daoSeconds / rawSeconds;
  state.counters["dao_rows_per_s"] = double(kTextMessages) * iterations / daoSeconds;
}
// The count is fixed because a single iteration already inserts 200000 rows.
BENCHMARK(BM_TextMessageInsert_DaoVsRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5000 users in 100 rooms each, written in bulk.
struct MembershipStorage : BenchStorage {
  // The base has already made users and rooms 1 to 20, so the bulk rows take ids from 1000 on and
  // do not collide with them.
  MembershipStorage() {
    SQLiteDatabase &database = storage->sqliteDatabase();
    // The recursion stops at 5999, which gives the ids 1000 to 5999, 5000 users; the next
    // statement makes the 100 rooms 1000 to 1099 in the same way.
    database.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
        "INSERT INTO USER SELECT i, 'bulk' || i, '', 0, 0, NULL, 0, 0 FROM n"));
    database.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1099) "
        "INSERT INTO ROOM SELECT i, 1, '', NULL, 0, 0 FROM n"));
    // Hexadecimal because the bytes are placed in the statement as a blob literal, X'...'. Each
    // relation gets the same default properties in their serialized form.
    const QByteArray properties = UserToRoomRelationProperties().toByteArray().toHex();
    // Joins each bulk user with each bulk room, 5000 * 100 = 500000 rows; the two conditions leave
    // out the small ids of the base.
    database.exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION SELECT USER.USER_ID, "
                                 "ROOM.ROOM_ID, X'%1' FROM USER, ROOM WHERE USER.USER_ID >= "
                                 "1000 AND ROOM.ROOM_ID >= 1000")
                      .arg(QString::fromLatin1(properties)));
  }
};

void BM_SelectAllUserToRoomRelations_500k(benchmark::State &state) {
  MembershipStorage bench;
  const QuietMessages quiet;
  qint64 relations = 0;
  for (auto _ : state) {
    // The returned list is a temporary, so freeing it is timed together with reading it.
    relations = bench.storage->userToRoomRelationDao()->selectAllUserToRoomRelations().size();
  }
  // Shown by both membership benchmarks, so that one can see they read the same number of rows.
  state.counters["relations"] = double(relations);
}
BENCHMARK(BM_SelectAllUserToRoomRelations_500k)->Unit(benchmark::kMillisecond);

// The floor: stepping the same rows and copying their columns, without building entities.
void BM_SelectAllUserToRoomRelations_500k_RawRead(benchmark::State &state) {
  MembershipStorage bench;
  sqlite3_stmt *statement = nullptr;
  // Prepared once outside the loop; each iteration steps it through to its end.
  sqlite3_prepare_v2(bench.connection(),
                     "SELECT * FROM USER_TO_ROOM_RELATION ORDER BY USER_ID ASC, ROOM_ID ASC", -1,
                     &statement, nullptr);
  for (auto _ : state) {
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
      benchmark::DoNotOptimize(sqlite3_column_int64(statement, 1));
      const void *blob = sqlite3_column_blob(statement, 2);
      // Makes a copy, since SQLite's buffer is no longer valid after the next step.
      QByteArray bytes(static_cast<const char *>(blob), sqlite3_column_bytes(statement, 2));
      benchmark::DoNotOptimize(bytes);
      ++rows;
    }
    // Takes the statement back to the first row for the next iteration.
    sqlite3_reset(statement);
    state.counters["relations"] = double(rows);
  }
  // Must come before the storage is destroyed at the end of the function, as the statement belongs
  // to its connection.
  sqlite3_finalize(statement);
}
BENCHMARK(BM_SelectAllUserToRoomRelations_500k_RawRead)->Unit(benchmark::kMillisecond);

}  // namespace
