/*
 * Reads the time from the replacement clock when one is set, otherwise from the monotonic clock.
 */
#include "impl/HttpCoreClock.h"

#include "MonotonicClock.h"

namespace http_server_core_impl {
namespace {

// Built on first use, so static initialisers elsewhere may already ask for the time.
std::function<qint64()> &clockFunction() {
  static std::function<qint64()> clock;
  return clock;
}

}  // namespace

qint64 httpCoreNow() {
  const std::function<qint64()> &clock = clockFunction();
  return clock ? clock() : currentMonotonicMillis();
}

void setHttpCoreClock(std::function<qint64()> clock) {
  clockFunction() = std::move(clock);
}

}  // namespace http_server_core_impl
