#pragma once

#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One open connection to one SQLite database file. Every failing call throws
// DataLayerException; closing never throws. All statements of the connection must be finalized
// before it is destroyed, otherwise the close fails and is only logged.
class SQLiteDatabase {
 public:
  // Opens (creating when missing) the file read-write in serialized mode with a private cache
  // and extended result codes, and waits for a locked database instead of reporting it.
  explicit SQLiteDatabase(const QString &filePathName);
  ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase &) = delete;
  SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

  // Runs the text, which may hold several statements, without reading rows.
  void exec(const QString &sqlText);
  // Prepares the first statement of the text for repeated use; the caller owns the result and
  // must finalize it. Throws when the text holds no statement.
  sqlite3_stmt *prepareStmt(const QString &sqlText);

  // False in autocommit mode: no BEGIN is open, or SQLite rolled the open one back.
  bool isInTransaction() const;

  // Called after a statement of this connection failed (run, stepped or reset), before the
  // failure is thrown, so the owner can look at the connection's state first. Must not throw.
  void setFailureHandler(std::function<void()> handler);
  void notifyFailure() const;

  // The raw connection, for what the wrapper does not cover (hooks in tests, baselines).
  sqlite3 *sqliteConnection() const { return m_sqliteConnection; }

 private:
  QString m_filePathName;
  sqlite3 *m_sqliteConnection = nullptr;
  std::function<void()> m_failureHandler;
};
