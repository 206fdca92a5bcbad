#include "FatalExit.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

struct FatalExitHooks {
  QMutex mutex;
  quint64 nextId = 1;
  QList<QPair<quint64, FatalExitHook>> hooks;
};

FatalExitHooks &fatalExitHooks() {
  // Never destroyed: a fatal exit may run while static destructors are under way.
  static FatalExitHooks *const hooks = new FatalExitHooks;
  return *hooks;
}

std::atomic<Qt::HANDLE> g_exitingThread{nullptr};

}  // namespace

void fatalExit(int code) {
  Qt::HANDLE expected = nullptr;
  const Qt::HANDLE current = QThread::currentThreadId();
  if (!g_exitingThread.compare_exchange_strong(expected, current)) {
    // Another thread is running the hooks and will end the process; cutting it short could
    // lose what its hooks are writing. A hook's own fatalExit ends the process at once.
    if (expected != current) {
      for (;;) {
        pause();
      }
    }
  } else {
    FatalExitHooks &registry = fatalExitHooks();
    QList<QPair<quint64, FatalExitHook>> hooks;
    {
      QMutexLocker lock(&registry.mutex);
      hooks = registry.hooks;
    }
    for (auto it = hooks.crbegin(); it != hooks.crend(); ++it) {
      try {
        it->second();
      } catch (...) {
      }
    }
  }
  std::fflush(nullptr);
  _exit(code);
}

FatalExitHookRegistration::FatalExitHookRegistration(FatalExitHook hook) {
  FatalExitHooks &registry = fatalExitHooks();
  QMutexLocker lock(&registry.mutex);
  m_id = registry.nextId++;
  registry.hooks.append({m_id, std::move(hook)});
}

FatalExitHookRegistration::~FatalExitHookRegistration() {
  FatalExitHooks &registry = fatalExitHooks();
  QMutexLocker lock(&registry.mutex);
  registry.hooks.removeIf([this](const QPair<quint64, FatalExitHook> &entry) {
    return entry.first == m_id;
  });
}
