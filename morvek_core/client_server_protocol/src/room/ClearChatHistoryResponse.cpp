/*
 * Turns the answer to a clear-history request into wire items and back. The class adds no fields
 * to Response, so both directions are left to the shared helpers for responses made of a request
 * id and an error.
 */
#include "room/ClearChatHistoryResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

ClearChatHistoryResponse::ClearChatHistoryResponse()
    : Response(NetworkMessageType::ClearChatHistoryResponse) {}

ClearChatHistoryResponse::ClearChatHistoryResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::ClearChatHistoryResponse, requestId, error) {}

ClearChatHistoryResponse ClearChatHistoryResponse::fromArgs(const ArgList &args) {
  return readActionResponse<ClearChatHistoryResponse>(args);
}

ArgList ClearChatHistoryResponse::toArgs() const { return actionResponseArgs(*this); }

QString ClearChatHistoryResponse::toString() const {
  // The base text is already complete here, as there is no own field to append.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
