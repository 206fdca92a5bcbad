/*
 * Carries a set of rooms and the user relations that go with them. Each of the two travels as one
 * byte array inside the argument list, so parsing has two stages: first the list items, then the
 * contents of the arrays. A failure in either stage gives the default response.
 */
#include "room/RoomsByRoomIdsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;

RoomsByRoomIdsResponse::RoomsByRoomIdsResponse()
    : Response(NetworkMessageType::RoomsByRoomIdsResponse) {}

// The error is set to an empty ResponseError because the wire form has no item for one.
RoomsByRoomIdsResponse::RoomsByRoomIdsResponse(qint32 requestId, const RoomSet &rooms,
                                               const UserToRoomRelationSet &userToRoomRelations)
    : Response(NetworkMessageType::RoomsByRoomIdsResponse, requestId, ResponseError()),
      m_rooms(rooms),
      m_userToRoomRelations(userToRoomRelations) {}

RoomsByRoomIdsResponse RoomsByRoomIdsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray roomBytes = reader.read<QByteArray>();
  const QByteArray relationBytes = reader.read<QByteArray>();
  RoomSet rooms;
  QList<UserToRoomRelation> relations;
  // The order of the conditions matters: the byte arrays are decoded only once the reader has
  // confirmed that all items were read.
  if (reader.hasError() || !RoomSerializer::fromByteArray(roomBytes, &rooms) ||
      !NetworkMessageUtil::fromByteArray(relationBytes, &relations)) {
    logWrongArgs(NetworkMessageType::RoomsByRoomIdsResponse, args);
    return RoomsByRoomIdsResponse();
  }
  // The relations travel as a plain list, so the set is rebuilt from it here.
  return RoomsByRoomIdsResponse(requestId, rooms, UserToRoomRelationSet(relations));
}

ArgList RoomsByRoomIdsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Rooms go before relations. Both are byte arrays, so swapping them would not show in the item
  // types, only when decoding.
  args.addByteArray(RoomSerializer::toByteArray(m_rooms));
  args.addByteArray(NetworkMessageUtil::toByteArray(m_userToRoomRelations.relations()));
  return args;
}

QString RoomsByRoomIdsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_rooms.toString()"), m_rooms.toString());
  builder.add(QStringLiteral("m_userToRoomRelations.toString()"), m_userToRoomRelations.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
