#pragma once

#include <QString>

#include "ApplicationLoggerConfig.h"
#include "CatchingCoreApplication.h"
#include "HostPort.h"

class CommandLineArgs;
class Engine;
class MorvekServer;
class QLockFile;

// The server program's application object. Its constructor starts the whole server, in a
// fixed order: logging, command line, storage directory, lock file, storage, cache, engine,
// account commands, server object, request processors, listeners, the CA certificates of
// outgoing connections (parsed on another thread while the steps before run), and in the
// cloud mode the idle detector and the control channel. A service command (install,
// uninstall, start) is carried out instead of all that, after the command line. A fatal
// start-up error is logged, leaves exitCode() at 1 and queues an exit with 1, so exec()
// returns at once and everything built so far is torn down in order. SIGTERM and SIGINT quit
// the event loop.
class MorvekServerApp : public CatchingCoreApplication {
  Q_OBJECT

 public:
  MorvekServerApp(int &argc, char **argv);
  // Server object, then engine (with cache and storage, which write their last data), then
  // the lock file.
  ~MorvekServerApp() override;

  int exitCode() const { return m_exitCode; }

  // Creates the directory that contains the storage directory; false, logged, when it cannot.
  static bool ensureStorageDir(const QString &storageDir);
  // Exits the event loop with `exitCode` once it runs; may be called before it runs.
  static void exitLater(int exitCode);
  // The database file inside an absolute storage directory path.
  static QString databaseFilePath(const QString &absoluteStorageDir);
  // The directory of uploads in progress inside an absolute storage directory path, emptied of
  // what a killed run left there (run it under the storage lock); empty, logged, when it
  // cannot be made, and uploads then use the system's temporary directory.
  static QString prepareUploadTemporaryDir(const QString &absoluteStorageDir);
  // Console output, and files only in a non-empty `logDir`.
  static ApplicationLoggerConfig loggerConfig(const QString &logDir);
  // While the command line is read: its refusals on the console, nothing else.
  static ApplicationLoggerConfig commandLineLoggerConfig();
  // The one Info line of a start that has succeeded: where the server listens and the address
  // of its web client.
  static QString readyText(const HostPort &listenerEndpoint);

 private:
  void start();
  // Carries out the install, uninstall or start of the service when one was asked for, and
  // queues the exit; false when none was.
  bool runServiceCommand(const CommandLineArgs &args);
  // False, logged, when the named certificate file holds no certificate.
  bool startControlChannel(const CommandLineArgs &args);
  void failStart();
  // Logs a non-empty refusal and fails the start; false for an empty one.
  bool refuseStart(const QString &refusal);
  void tearDown();

  QLockFile *m_lockFile = nullptr;
  Engine *m_engine = nullptr;
  MorvekServer *m_server = nullptr;
  int m_exitCode = 0;
};
