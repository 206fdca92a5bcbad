/*
 * Holds one handler for the process; report() loads it once, so the pointer tested is the pointer
 * called.
 */
#include "StartProgress.h"

#include <atomic>

namespace {

std::atomic<StartProgress::Handler> g_handler{nullptr};

}  // namespace

void StartProgress::setHandler(Handler handler) {
  g_handler.store(handler, std::memory_order_release);
}

void StartProgress::report() {
  if (const Handler handler = g_handler.load(std::memory_order_acquire)) {
    handler();
  }
}
