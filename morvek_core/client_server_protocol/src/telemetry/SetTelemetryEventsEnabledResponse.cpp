/*
 * Carries the outcome of switching telemetry events: a request id and an error, with no data of
 * its own. Reading and writing go through helpers shared by responses of this shape, so the item
 * layout is kept there.
 */
#include "telemetry/SetTelemetryEventsEnabledResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetTelemetryEventsEnabledResponse::SetTelemetryEventsEnabledResponse()
    : Response(NetworkMessageType::SetTelemetryEventsEnabledResponse) {}

SetTelemetryEventsEnabledResponse::SetTelemetryEventsEnabledResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetTelemetryEventsEnabledResponse, requestId, error) {}

SetTelemetryEventsEnabledResponse SetTelemetryEventsEnabledResponse::fromArgs(const ArgList &args) {
  // The template argument names the class to build, as the argument list itself does not say which
  // response it holds.
  return client_server_protocol_impl::readActionResponse<SetTelemetryEventsEnabledResponse>(args);
}

ArgList SetTelemetryEventsEnabledResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetTelemetryEventsEnabledResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
