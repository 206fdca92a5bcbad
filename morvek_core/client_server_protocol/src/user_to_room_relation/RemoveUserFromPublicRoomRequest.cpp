/*
 * Converts the request that ends a user's membership of a public room, and its answer, between
 * objects, argument lists and text. The request reads and writes its own three items. The answer
 * holds nothing beyond a request id and an error, so it leaves its argument list to the helpers
 * shared with other action responses.
 */
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

// Both ids keep the 0 given in the class definition.
RemoveUserFromPublicRoomRequest::RemoveUserFromPublicRoomRequest()
    : Request(NetworkMessageType::RemoveUserFromPublicRoomRequest) {}

RemoveUserFromPublicRoomRequest::RemoveUserFromPublicRoomRequest(qint32 requestId, qint64 userId,
                                                                 qint64 roomId)
    : Request(NetworkMessageType::RemoveUserFromPublicRoomRequest, requestId),
      m_userId(userId),
      m_roomId(roomId) {}

RemoveUserFromPublicRoomRequest RemoveUserFromPublicRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Position alone tells the two ids apart: 7, 12, 34 gives request 7, user 12 and room 34.
  // SetPublicRoomModeratorRequest has the room before the user, so this order can't be carried
  // over to it.
  const qint64 userId = reader.read<qint64>();
  const qint64 roomId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RemoveUserFromPublicRoomRequest, args);
    // The request id is dropped too, even if it was read correctly; the caller gets no values from
    // a partly readable list.
    return RemoveUserFromPublicRoomRequest();
  }
  return RemoveUserFromPublicRoomRequest(requestId, userId, roomId);
}

ArgList RemoveUserFromPublicRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  args.addInt64(m_roomId);
  return args;
}

QString RemoveUserFromPublicRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

RemoveUserFromPublicRoomResponse::RemoveUserFromPublicRoomResponse()
    : Response(NetworkMessageType::RemoveUserFromPublicRoomResponse) {}

RemoveUserFromPublicRoomResponse::RemoveUserFromPublicRoomResponse(qint32 requestId,
                                                                   const ResponseError &error)
    : Response(NetworkMessageType::RemoveUserFromPublicRoomResponse, requestId, error) {}

RemoveUserFromPublicRoomResponse RemoveUserFromPublicRoomResponse::fromArgs(const ArgList &args) {
  // The template argument picks the answer type to build. Nothing is checked here, so the handling
  // of bad arguments is up to the helper.
  return client_server_protocol_impl::readActionResponse<RemoveUserFromPublicRoomResponse>(args);
}

ArgList RemoveUserFromPublicRoomResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString RemoveUserFromPublicRoomResponse::toString() const {
  // The text of the base class goes in whole, and no field is added to it.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
