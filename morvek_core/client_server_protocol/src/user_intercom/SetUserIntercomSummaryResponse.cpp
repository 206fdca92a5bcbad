/*
 * Implements the reply to an intercom summary update, which holds nothing beyond the request id
 * and error of Response. Reading and writing go through the shared action response helpers, so its
 * item layout follows theirs.
 */
#include "user_intercom/SetUserIntercomSummaryResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetUserIntercomSummaryResponse::SetUserIntercomSummaryResponse()
    : Response(NetworkMessageType::SetUserIntercomSummaryResponse) {}

SetUserIntercomSummaryResponse::SetUserIntercomSummaryResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(NetworkMessageType::SetUserIntercomSummaryResponse, requestId, error) {}

SetUserIntercomSummaryResponse SetUserIntercomSummaryResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetUserIntercomSummaryResponse>(
      args);
}

ArgList SetUserIntercomSummaryResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserIntercomSummaryResponse::toString() const {
  // The text of the base is handed to the builder because this class has no fields of its own to
  // add.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
