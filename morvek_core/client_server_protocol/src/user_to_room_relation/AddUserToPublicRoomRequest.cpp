/*
 * Implements the request to add a user to a public room together with its response. The request
 * carries a request id and two ids of the same type, which toArgs and fromArgs keep in the order
 * user, room. The response carries only a request id and an error, so it leaves its reading and
 * writing to the helpers for responses of that shape. A request list that does not read is logged
 * and gives the default request.
 */
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

AddUserToPublicRoomRequest::AddUserToPublicRoomRequest()
    : Request(NetworkMessageType::AddUserToPublicRoomRequest) {}

// Both ids are qint64, so swapped arguments compile without a complaint; the user comes first, as
// in the argument list.
AddUserToPublicRoomRequest::AddUserToPublicRoomRequest(qint32 requestId, qint64 userId,
                                                       qint64 roomId)
    : Request(NetworkMessageType::AddUserToPublicRoomRequest, requestId),
      m_userId(userId),
      m_roomId(roomId) {}

AddUserToPublicRoomRequest AddUserToPublicRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const qint64 roomId = reader.read<qint64>();
  // This one check stands for all three reads and has to stay ahead of the first use of the ids.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AddUserToPublicRoomRequest, args);
    return AddUserToPublicRoomRequest();
  }
  return AddUserToPublicRoomRequest(requestId, userId, roomId);
}

ArgList AddUserToPublicRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Request 7 for user 12 and room 40 goes out as 7, 12, 40. With these two lines swapped it would
  // still read, but as user 40 and room 12.
  args.addInt64(m_userId);
  args.addInt64(m_roomId);
  return args;
}

QString AddUserToPublicRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

AddUserToPublicRoomResponse::AddUserToPublicRoomResponse()
    : Response(NetworkMessageType::AddUserToPublicRoomResponse) {}

AddUserToPublicRoomResponse::AddUserToPublicRoomResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(NetworkMessageType::AddUserToPublicRoomResponse, requestId, error) {}

// The helper is told the concrete class, so the result is this response and not the general base.
AddUserToPublicRoomResponse AddUserToPublicRoomResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<AddUserToPublicRoomResponse>(args);
}

ArgList AddUserToPublicRoomResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

// The error reaches the text only through the base, as this class has no fields to add.
QString AddUserToPublicRoomResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
