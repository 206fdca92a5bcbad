/*
 * Implements the request that sets permissions for a room as a whole, and its response. No user id
 * is carried, which is what separates its list from that of the personal room request: three
 * values here, four there. Reading needs both clean values and a blob that parses; writing turns
 * the permissions back into bytes.
 */
#include "permissions/SetSpecificRoomPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"


namespace client_server_protocol {

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest()
    : Request(NetworkMessageType::SetSpecificRoomPermissionsRequest) {}

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest(
    qint32 requestId, qint64 roomId, const RoomPermissions &specificRoomPermissions)
    : Request(NetworkMessageType::SetSpecificRoomPermissionsRequest, requestId),
      m_roomId(roomId),
      m_specificRoomPermissions(specificRoomPermissions) {}

SetSpecificRoomPermissionsRequest SetSpecificRoomPermissionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Example: [1, 300, blob] gives request id 1 and room 300. A personal room request has a user id
  // in that second place, so the two layouts are not interchangeable.
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray blob = reader.read<QByteArray>();
  // Starts as a default set and is handed on only if the parse below succeeds.
  RoomPermissions permissions;
  if (reader.hasError() || !RoomPermissions::fromByteArray(blob, &permissions)) {
    // Logs the untouched list, so a bad blob and a missing value are reported in the same way.
    logWrongArgs(NetworkMessageType::SetSpecificRoomPermissionsRequest, args);
    return SetSpecificRoomPermissionsRequest();
  }
  return SetSpecificRoomPermissionsRequest(requestId, roomId, permissions);
}

ArgList SetSpecificRoomPermissionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  // The permissions go last and as a single item, so a change inside RoomPermissions leaves the
  // number of arguments here the same.
  args.addByteArray(m_specificRoomPermissions.toByteArray());
  return args;
}

QString SetSpecificRoomPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_specificRoomPermissions.toString()"),
              m_specificRoomPermissions.toString());
  return builder.toString();
}

SetSpecificRoomPermissionsResponse::SetSpecificRoomPermissionsResponse()
    : Response(NetworkMessageType::SetSpecificRoomPermissionsResponse) {}

// Carries only the outcome; the room and the permissions are not echoed back.
SetSpecificRoomPermissionsResponse::SetSpecificRoomPermissionsResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(NetworkMessageType::SetSpecificRoomPermissionsResponse, requestId, error) {}

SetSpecificRoomPermissionsResponse SetSpecificRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetSpecificRoomPermissionsResponse>(args);
}

ArgList SetSpecificRoomPermissionsResponse::toArgs() const {
  // The helper receives the whole response and works from its base data, as this class declares no
  // fields.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetSpecificRoomPermissionsResponse::toString() const {
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
