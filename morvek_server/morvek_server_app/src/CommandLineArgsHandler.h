#pragma once

#include <QString>

#include "CommandLineArgs.h"

class Engine;

// The account commands of the command line: create an administrator, change a password. Input
// that can never succeed is refused before the server is built (the two refusal functions);
// what is left to decide against the stored users is only logged, and the server starts
// either way. The password is never logged.
class CommandLineArgsHandler {
 public:
  explicit CommandLineArgsHandler(const CommandLineArgs &args);

  // Why the account command's user name or password can never be accepted; empty when there
  // is no command or its input may succeed. Reads nothing.
  QString inputRefusal() const;
  // Why '--change-password' cannot succeed on the database file: no user has that name. Empty
  // otherwise. Reads the file only when it exists, without a storage cache, and changes
  // nothing in it.
  QString userRefusal(const QString &databaseFilePath) const;

  // Runs the command that the command line asked for, if any.
  void execute(Engine *engine) const;

  // True when the administrator was created.
  bool executeCreateAdminCommand(Engine *engine) const;
  // True when the password was changed.
  bool executeUpdateUserPasswordCommand(Engine *engine) const;

 private:
  CommandLineArgs m_args;
};
