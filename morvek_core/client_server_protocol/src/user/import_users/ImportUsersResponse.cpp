/*
 * Adds no fields to Response, so parsing and writing go through the shared action-response
 * helpers, and the text form is the base text under this class's own name.
 */
#include "user/import_users/ImportUsersResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

ImportUsersResponse::ImportUsersResponse() : Response(NetworkMessageType::ImportUsersResponse) {}

ImportUsersResponse::ImportUsersResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::ImportUsersResponse, requestId, error) {}

ImportUsersResponse ImportUsersResponse::fromArgs(const ArgList &args) {
  // The type must be spelled out because it cannot be deduced from args.
  return client_server_protocol_impl::readActionResponse<ImportUsersResponse>(args);
}

ArgList ImportUsersResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString ImportUsersResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
