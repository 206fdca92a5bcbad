#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

class SQLiteDatabase;

// A database file of the server's current format in a temporary directory, filled once in one
// transaction, so that a benchmark reads rows that are already on disk.
class BenchDatabaseFile {
 public:
  explicit BenchDatabaseFile(const std::function<void(SQLiteDatabase &)> &fill);

  QString path() const { return m_dir.filePath(QStringLiteral("bench.db")); }

 private:
  QTemporaryDir m_dir;
};
