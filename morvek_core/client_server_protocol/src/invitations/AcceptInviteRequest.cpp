/*
 * Implements the request that accepts a room invitation and the response to it. The request reads
 * and writes its three items itself, while the response, which adds no fields of its own, leaves
 * its items to the shared action response helpers. In both classes, toArgs has to produce what
 * fromArgs reads.
 */
#include "invitations/AcceptInviteRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

// The message type is set even on a null request.
AcceptInviteRequest::AcceptInviteRequest() : Request(NetworkMessageType::AcceptInviteRequest) {}

AcceptInviteRequest::AcceptInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId)
    : Request(NetworkMessageType::AcceptInviteRequest, requestId),
      m_roomId(roomId),
      m_senderUserId(senderUserId) {}

AcceptInviteRequest AcceptInviteRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 senderUserId = reader.read<qint64>();
  // One test after the three reads; a missing or mistyped item yields the null request, so callers
  // have to check isNull().
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AcceptInviteRequest, args);
    return AcceptInviteRequest();
  }
  return AcceptInviteRequest(requestId, roomId, senderUserId);
}

ArgList AcceptInviteRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_senderUserId);
  return args;
}

QString AcceptInviteRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // As in requestIdOnlyText, the null flag goes in first, and a null request prints as
  // ClassName[Null].
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  return builder.toString();
}

AcceptInviteResponse::AcceptInviteResponse() : Response(NetworkMessageType::AcceptInviteResponse) {}

AcceptInviteResponse::AcceptInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::AcceptInviteResponse, requestId, error) {}

AcceptInviteResponse AcceptInviteResponse::fromArgs(const ArgList &args) {
  // The template argument makes the shared reader build this class.
  return client_server_protocol_impl::readActionResponse<AcceptInviteResponse>(args);
}

ArgList AcceptInviteResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString AcceptInviteResponse::toString() const {
  // The Response:: qualifier is essential: a plain toString() would call this override again
  // without end.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
