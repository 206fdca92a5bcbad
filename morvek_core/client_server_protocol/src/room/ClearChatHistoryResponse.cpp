#include "room/ClearChatHistoryResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

ClearChatHistoryResponse::ClearChatHistoryResponse()
    : Response(NetworkMessageType::ClearChatHistoryResponse) {}

ClearChatHistoryResponse::ClearChatHistoryResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::ClearChatHistoryResponse, requestId, error) {}

ClearChatHistoryResponse ClearChatHistoryResponse::fromArgs(const ArgList &args) {
  OutcomeItems items;
  if (!readOutcomeItems(NetworkMessageType::ClearChatHistoryResponse, args, &items)) {
    return ClearChatHistoryResponse();
  }
  return ClearChatHistoryResponse(items.requestId, items.error);
}

ArgList ClearChatHistoryResponse::toArgs() const { return outcomeArgs(*this); }

QString ClearChatHistoryResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
