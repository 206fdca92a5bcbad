/*
 * Implements the invitation request and its answer. The request reads and writes its own three
 * values, while the response hands both directions to shared action-response helpers and adds no
 * data to its base. The request id is kept by the Request base, so the request's own fields are
 * just the room and the recipient.
 */
#include "invitations/SendInviteRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SendInviteRequest::SendInviteRequest() : Request(NetworkMessageType::SendInviteRequest) {}

SendInviteRequest::SendInviteRequest(qint32 requestId, qint64 roomId, qint64 recipientUserId)
    : Request(NetworkMessageType::SendInviteRequest, requestId),
      m_roomId(roomId),
      m_recipientUserId(recipientUserId) {}

SendInviteRequest SendInviteRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The request id is 32 bits wide and the two ids after it are 64, so the read types must match
  // the add calls in toArgs, not just their order.
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 recipientUserId = reader.read<qint64>();
  // A failed read discards the request id as well, so the returned default request cannot be
  // matched to the list that arrived.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendInviteRequest, args);
    return SendInviteRequest();
  }
  return SendInviteRequest(requestId, roomId, recipientUserId);
}

ArgList SendInviteRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_recipientUserId);
  return args;
}

QString SendInviteRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_recipientUserId"), QString::number(m_recipientUserId));
  return builder.toString();
}

SendInviteResponse::SendInviteResponse() : Response(NetworkMessageType::SendInviteResponse) {}

SendInviteResponse::SendInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SendInviteResponse, requestId, error) {}

SendInviteResponse SendInviteResponse::fromArgs(const ArgList &args) {
  // The template argument picks the response type to build; SendNudgeResponse uses the same helper
  // with its own type.
  return client_server_protocol_impl::readActionResponse<SendInviteResponse>(args);
}

ArgList SendInviteResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SendInviteResponse::toString() const {
  // The base text is passed to the builder whole, because this class has no fields of its own to
  // append.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
