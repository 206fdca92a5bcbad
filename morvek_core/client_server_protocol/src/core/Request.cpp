/*
 * Keeps the request id beside the base message and hands out ids from one counter shared by the
 * whole process. A null request and one built with id 0 hold the same id, so only the null flag
 * tells them apart.
 */
#include "core/Request.h"

#include <atomic>

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {
namespace {

// Atomic arithmetic wraps past the maximum (a plain signed increment there would be undefined).
std::atomic<qint32> g_nextRequestId{1};

}  // namespace

Request::Request(NetworkMessageType type) : NetworkMessage(type, true), m_requestId(0) {}

Request::Request(NetworkMessageType type, qint32 requestId)
    : NetworkMessage(type, false), m_requestId(requestId) {}

bool Request::isRequest() const { return true; }

QString Request::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_requestId"), QString::number(m_requestId));
  return builder.toString();
}

// fetch_add returns the value from before the step, so a counter at 7 gives 7 and holds 8, and
// threads calling at once get different ids.
qint32 Request::generateRequestId() { return g_nextRequestId.fetch_add(1); }

void Request::setNextRequestIdForTesting(qint32 nextRequestId) {
  g_nextRequestId.store(nextRequestId);
}

}  // namespace client_server_protocol
