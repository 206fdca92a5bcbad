/*
 * Carries the outcome of the crash request with no data beyond the base response. Items are read
 * and written by the shared helpers, which get the class as a template argument or the object
 * itself.
 */
#include "diagnostics/SimulateServerCrashResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SimulateServerCrashResponse::SimulateServerCrashResponse()
    : Response(NetworkMessageType::SimulateServerCrashResponse) {}

SimulateServerCrashResponse::SimulateServerCrashResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(NetworkMessageType::SimulateServerCrashResponse, requestId, error) {}

SimulateServerCrashResponse SimulateServerCrashResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SimulateServerCrashResponse>(args);
}

ArgList SimulateServerCrashResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

// Nests the base text under this class's name, so the id and error show although no field is added
// here.
QString SimulateServerCrashResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
