#pragma once

#include <QtGlobal>
#include <functional>

namespace http_server_core_impl {

// Milliseconds since the epoch, for session touch times and their expiry. Tests replace the
// clock to move time without waiting; an empty function puts the system clock back.
qint64 httpCoreNow();
void setHttpCoreClock(std::function<qint64()> clock);

}  // namespace http_server_core_impl
