/*
 * Constructing the storage creates the tables that fill inserts into, so it has to come before the
 * transaction begins.
 */
#include "BenchDatabaseFile.h"

#include "SQLiteDatabase.h"
#include "StorageImpl.h"

BenchDatabaseFile::BenchDatabaseFile(const std::function<void(SQLiteDatabase &)> &fill) {
  storage_impl::StorageImpl storage(path());
  SQLiteDatabase &database = storage.sqliteDatabase();
  database.exec(QStringLiteral("BEGIN TRANSACTION"));
  fill(database);
  database.exec(QStringLiteral("COMMIT"));
}
