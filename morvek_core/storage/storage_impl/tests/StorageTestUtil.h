/*
 * Gives the storage tests shortcuts to query a database, builders for entities with fixed field
 * values, a commit counter and a fixture that holds one storage in its own temporary directory.
 * Writes made through that storage stay in an open transaction until endTurn() runs the event loop
 * or the storage is destroyed. A test calls openStorage() again to see what the file has kept.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "DataLayerException.h"
#include "ExpectDataLayerException.h"
#include "SQLiteDatabase.h"
#include "SQLiteStatementWrapper.h"
#include "Room.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "User.h"

namespace storage_impl_test {

// Lets the event loop run its timers once: the end of the current turn, which commits.
inline void endTurn() { QCoreApplication::processEvents(); }

// Counts the transactions that the connection commits from now on.
class CommitCounter {
 public:
  explicit CommitCounter(SQLiteDatabase &database) : m_connection(database.sqliteConnection()) {
    // A connection has one commit hook at a time, so this replaces a hook set earlier.
    sqlite3_commit_hook(m_connection, &CommitCounter::onCommit, this);
  }
  ~CommitCounter() { sqlite3_commit_hook(m_connection, nullptr, nullptr); }
  // Not copyable, because SQLite holds the address of this object.
  CommitCounter(const CommitCounter &) = delete;
  CommitCounter &operator=(const CommitCounter &) = delete;

  int count() const { return m_count; }

 private:
  static int onCommit(void *counter) {
    ++static_cast<CommitCounter *>(counter)->m_count;
    // 0 lets the commit go on; another value would turn it into a rollback.
    return 0;
  }

  sqlite3 *m_connection;
  int m_count = 0;
};

// The rows of a query as text, one line per row with the columns joined by "|".
inline QStringList queryRows(SQLiteDatabase &database, const QString &sql, int columnCount) {
  SQLiteStatementWrapper statement(sql, database);
  QStringList rows;
  while (statement.nextRow()) {
    QStringList columns;
    for (int i = 0; i < columnCount; ++i) {
      // Each call reads the next column, from left to right.
      columns.append(statement.readString());
    }
    rows.append(columns.join(QLatin1Char('|')));
  }
  return rows;
}

inline qint64 queryInt64(SQLiteDatabase &database, const QString &sql) {
  SQLiteStatementWrapper statement(sql, database);
  // -1 marks a query without a row, so it differs from a count of 0.
  return statement.nextRow() ? statement.readInt64() : -1;
}

inline User userOf(qint64 userId, const QString &userName, bool isAdmin = false) {
  return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, isAdmin,
              UserProperties(), 1000, 2000);
}

inline Room roomOf(qint64 roomId, const QString &roomName = QStringLiteral("room")) {
  return Room(roomId, RoomType::Public, roomName, RoomProperties(), 1000, 2000);
}

inline TextMessage messageOf(qint64 textMessageId, qint64 userId, qint64 roomId,
                             qint64 parentTextMessageId = 0, qint64 createdUtcMillis = 1000,
                             TextMessageType type = TextMessageType::Regular) {
  return TextMessage(textMessageId, userId, roomId, parentTextMessageId, type,
                     TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                     TextMessageProperties(), createdUtcMillis, createdUtcMillis + 1);
}

// A fresh storage in a fresh directory per test.
class StorageTest : public testing::Test {
 protected:
  QString databasePath() const { return m_dir.filePath(QStringLiteral("test.db")); }
  void openStorage() {
    // The old storage must commit and close the file before the new one opens it; the assignment
    // alone would have both open for a moment.
    m_storage.reset();
    m_storage = std::make_unique<storage_impl::StorageImpl>(databasePath());
  }
  void SetUp() override { openStorage(); }
  void TearDown() override { m_storage.reset(); }

  SQLiteDatabase &database() { return m_storage->sqliteDatabase(); }

  QTemporaryDir m_dir;
  std::unique_ptr<storage_impl::StorageImpl> m_storage;
};

}  // namespace storage_impl_test
