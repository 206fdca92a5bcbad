#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

// Runs the built server program as a child process; its log lines are read from its output.
namespace server_program {

struct Outcome {
  bool ended = false;
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the program with `arguments` until it ends.
Outcome run(const QStringList &arguments, int limitMillis = 120000);
// The same in `workingDirectory`, with `environment` in place of the test's own.
Outcome run(const QStringList &arguments, const QProcessEnvironment &environment,
            const QString &workingDirectory);

// The texts (after " - ") of the log lines of one severity ("Critical", "Info", ...) in `output`.
QStringList logTexts(const QString &output, const QString &severity);

// The port of the ready line ("Listening on HOST:PORT: ...") in `output`; 0 without one.
quint16 listeningPort(const QString &output);

// The sqlite3 tool's answer to `sql` on the database file, one row a line, columns split by '|'.
QString sqlite(const QString &databasePath, const QString &sql);

// Writes a database file of the previous format into the existing storage directory: one
// room, one user in it, and that many text messages of that user in the room. False, after a
// test failure saying why, when the sqlite3 tool fails.
bool writePreviousFormatDatabase(const QString &storageDir, int textMessageCount);

// The database file in a storage directory.
QString databasePath(const QString &storageDir);

// A server run until it is told to stop. Started listening on 127.0.0.1 at port 0, so the
// system picks a free port, which the server's ready line tells.
class RunningServer {
 public:
  // `program` and its leading arguments may be given for a wrapper such as run-server.sh.
  explicit RunningServer(const QStringList &arguments,
                         const QStringList &programAndLeadingArguments = {});
  ~RunningServer();

  // True once the server has logged its ready line; false when the program ended first.
  bool waitUntilListening();
  // True once the text stood in the standard output; false when the program ended first.
  bool waitForOutput(const QString &text);
  // Known once waitUntilListening() returned true; 0 before.
  quint16 port() const { return m_port; }
  qint64 pid() const { return m_process.processId(); }
  void signal(int signalNumber);
  Outcome waitUntilEnded();

 private:
  QProcess m_process;
  quint16 m_port = 0;
  QString m_out;
  QString m_err;
};

}  // namespace server_program
