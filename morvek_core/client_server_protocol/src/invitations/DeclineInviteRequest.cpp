/*
 * Implements the request that turns down a room invitation, together with its response. A request
 * is checked while it is read from an argument list, and any wrong item turns the whole message
 * into a null one. The response has no items beyond the request id and error, so shared helpers
 * read and write it.
 */
#include "invitations/DeclineInviteRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

DeclineInviteRequest::DeclineInviteRequest() : Request(NetworkMessageType::DeclineInviteRequest) {}

// Takes the ids as given, without a range check. Both are qint64, so swapping the room and the
// sender compiles without complaint.
DeclineInviteRequest::DeclineInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId)
    : Request(NetworkMessageType::DeclineInviteRequest, requestId),
      m_roomId(roomId),
      m_senderUserId(senderUserId) {}

DeclineInviteRequest DeclineInviteRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 senderUserId = reader.read<qint64>();
  if (reader.hasError()) {
    // The type is given as a constant because fromArgs is static and has no message object to ask.
    logWrongArgs(NetworkMessageType::DeclineInviteRequest, args);
    return DeclineInviteRequest();
  }
  return DeclineInviteRequest(requestId, roomId, senderUserId);
}

// The order is the wire format: fromArgs would read swapped room and sender ids without an error,
// since both are Int64.
ArgList DeclineInviteRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_senderUserId);
  return args;
}

QString DeclineInviteRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  return builder.toString();
}

DeclineInviteResponse::DeclineInviteResponse()
    : Response(NetworkMessageType::DeclineInviteResponse) {}

DeclineInviteResponse::DeclineInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeclineInviteResponse, requestId, error) {}

DeclineInviteResponse DeclineInviteResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<DeclineInviteResponse>(args);
}

ArgList DeclineInviteResponse::toArgs() const {
  // Passes the whole response, from which the helper takes the request id and the error.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString DeclineInviteResponse::toString() const {
  // Prints the base class's text under this class's name; without the qualifier the call would
  // recurse into this method.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
