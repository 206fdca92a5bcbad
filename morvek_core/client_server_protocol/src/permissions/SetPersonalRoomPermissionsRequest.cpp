/*
 * Implements the request that sets a user's personal permissions in one room, and its response.
 * Four values are read in a fixed order, and the last, a byte array, must also parse as
 * RoomPermissions before a request is built. The response side consists of calls to helpers shared
 * with the other permission responses.
 */
#include "permissions/SetPersonalRoomPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"


namespace client_server_protocol {

SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest()
    : Request(NetworkMessageType::SetPersonalRoomPermissionsRequest) {}

SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest(
    qint32 requestId, qint64 userId, qint64 roomId, const RoomPermissions &personalRoomPermissions)
    : Request(NetworkMessageType::SetPersonalRoomPermissionsRequest, requestId),
      m_userId(userId),
      m_roomId(roomId),
      m_personalRoomPermissions(personalRoomPermissions) {}

SetPersonalRoomPermissionsRequest SetPersonalRoomPermissionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // User comes before room. Both are qint64, so exchanging these two reads would compile and raise
  // no read error: [1, 20, 300, blob] must give user 20 and room 300.
  const qint64 userId = reader.read<qint64>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray blob = reader.read<QByteArray>();
  RoomPermissions permissions;
  // Parsing is tried only after clean reads, and its false result rejects the request just as a
  // failed read does. The partly read ids are not kept.
  if (reader.hasError() || !RoomPermissions::fromByteArray(blob, &permissions)) {
    logWrongArgs(NetworkMessageType::SetPersonalRoomPermissionsRequest, args);
    return SetPersonalRoomPermissionsRequest();
  }
  return SetPersonalRoomPermissionsRequest(requestId, userId, roomId, permissions);
}

ArgList SetPersonalRoomPermissionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Follows the read order in fromArgs, not the display order in toString, which puts the room
  // first.
  args.addInt64(m_userId);
  args.addInt64(m_roomId);
  args.addByteArray(m_personalRoomPermissions.toByteArray());
  return args;
}

QString SetPersonalRoomPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_personalRoomPermissions.toString()"),
              m_personalRoomPermissions.toString());
  return builder.toString();
}

SetPersonalRoomPermissionsResponse::SetPersonalRoomPermissionsResponse()
    : Response(NetworkMessageType::SetPersonalRoomPermissionsResponse) {}

// The error goes straight to the base, which holds all the data of this response.
SetPersonalRoomPermissionsResponse::SetPersonalRoomPermissionsResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(NetworkMessageType::SetPersonalRoomPermissionsResponse, requestId, error) {}

SetPersonalRoomPermissionsResponse SetPersonalRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetPersonalRoomPermissionsResponse>(args);
}

ArgList SetPersonalRoomPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetPersonalRoomPermissionsResponse::toString() const {
  // Passes the response itself to the helper, since the class has no fields that would need their
  // own text.
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
