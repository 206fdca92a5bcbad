/*
 * Converts the request that changes a member's moderator right in a public room, and its answer,
 * between objects, argument lists and text. One request serves both directions, with the flag
 * choosing between giving the right and taking it away. Reading is all or nothing: the four items
 * are read in the order toArgs writes them, and an error yields a default request. The answer
 * relies on the shared action response helpers.
 */
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetPublicRoomModeratorRequest::SetPublicRoomModeratorRequest()
    : Request(NetworkMessageType::SetPublicRoomModeratorRequest) {}

SetPublicRoomModeratorRequest::SetPublicRoomModeratorRequest(qint32 requestId, qint64 roomId,
                                                             qint64 targetUserId, bool isModerator)
    : Request(NetworkMessageType::SetPublicRoomModeratorRequest, requestId),
      m_roomId(roomId),
      m_targetUserId(targetUserId),
      m_isModerator(isModerator) {}

SetPublicRoomModeratorRequest SetPublicRoomModeratorRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The room comes before the user, the reverse of RemoveUserFromPublicRoomRequest: 7, 12, 34,
  // true makes user 34 a moderator of room 12.
  const qint64 roomId = reader.read<qint64>();
  const qint64 targetUserId = reader.read<qint64>();
  // Uses read, not readOptional as the archive, mute and pin requests do. A missing flag must not
  // pass for false, because false takes the right away.
  const bool isModerator = reader.read<bool>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetPublicRoomModeratorRequest, args);
    return SetPublicRoomModeratorRequest();
  }
  return SetPublicRoomModeratorRequest(requestId, roomId, targetUserId, isModerator);
}

ArgList SetPublicRoomModeratorRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_targetUserId);
  args.addBool(m_isModerator);
  return args;
}

QString SetPublicRoomModeratorRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // The request id is part of this text, while the archive, mute and pin requests leave it out of
  // theirs.
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_targetUserId"), QString::number(m_targetUserId));
  builder.addBool(QStringLiteral("m_isModerator"), m_isModerator);
  return builder.toString();
}

SetPublicRoomModeratorResponse::SetPublicRoomModeratorResponse()
    : Response(NetworkMessageType::SetPublicRoomModeratorResponse) {}

SetPublicRoomModeratorResponse::SetPublicRoomModeratorResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(NetworkMessageType::SetPublicRoomModeratorResponse, requestId, error) {}

SetPublicRoomModeratorResponse SetPublicRoomModeratorResponse::fromArgs(const ArgList &args) {
  // The answer brings back a request id and an error but not the new state of the right, so the
  // caller has to remember what it asked for.
  return client_server_protocol_impl::readActionResponse<SetPublicRoomModeratorResponse>(args);
}

ArgList SetPublicRoomModeratorResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetPublicRoomModeratorResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
