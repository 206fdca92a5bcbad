#pragma once

#include <QtGlobal>
#include <functional>

// Ends the process at once for errors the program cannot go on after. Static destructors and
// exit handlers are skipped, since they would wait for worker threads that are still running;
// what must reach the disk first is written by the hooks.

using FatalExitHook = std::function<void()>;

// Runs the registered hooks, newest first, on the calling thread, flushes the log output and
// calls _exit(code). A hook that throws does not keep the others from running; a fatalExit
// inside a hook ends the process at once, and one on another thread waits for the first.
[[noreturn]] void fatalExit(int code);

// Registers a hook for as long as the registration lives. Hooks must not take locks that the
// thread calling fatalExit may already hold.
class FatalExitHookRegistration {
 public:
  explicit FatalExitHookRegistration(FatalExitHook hook);
  ~FatalExitHookRegistration();
  FatalExitHookRegistration(const FatalExitHookRegistration &) = delete;
  FatalExitHookRegistration &operator=(const FatalExitHookRegistration &) = delete;

 private:
  quint64 m_id;
};
