#pragma once

#include "CommandLineArgs.h"

class Engine;

// The account commands of the command line: create an administrator, change a password. Their
// outcome is only logged; the server starts either way. The password is never logged.
class CommandLineArgsHandler {
 public:
  explicit CommandLineArgsHandler(const CommandLineArgs &args);

  // Runs the command that the command line asked for, if any.
  void execute(Engine *engine) const;

  // True when the administrator was created.
  bool executeCreateAdminCommand(Engine *engine) const;
  // True when the password was changed.
  bool executeUpdateUserPasswordCommand(Engine *engine) const;

 private:
  CommandLineArgs m_args;
};
