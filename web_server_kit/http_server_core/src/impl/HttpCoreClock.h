#pragma once

#include <QtGlobal>
#include <functional>

namespace http_server_core_impl {

// Monotonic milliseconds, for session touch times and their expiry, which a step of the wall
// clock must not bring forward. Tests replace the clock to move time without waiting; an empty
// function puts the monotonic clock back.
qint64 httpCoreNow();
void setHttpCoreClock(std::function<qint64()> clock);

}  // namespace http_server_core_impl
