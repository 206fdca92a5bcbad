/*
 * Builds, reads, writes and prints the request that sets one Bool on a room. Reading and writing
 * go through the shared room-flag helpers, so the item layout lives there and this class only
 * supplies its message type and its two fields.
 */
#include "room/SetCanUsersSelfAddToRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfAddToRoomRequest::SetCanUsersSelfAddToRoomRequest()
    : Request(NetworkMessageType::SetCanUsersSelfAddToRoomRequest) {}

SetCanUsersSelfAddToRoomRequest::SetCanUsersSelfAddToRoomRequest(qint32 requestId, qint64 roomId,
                                                                 bool canUsersSelfAddToRoom)
    : Request(NetworkMessageType::SetCanUsersSelfAddToRoomRequest, requestId),
      m_roomId(roomId),
      m_canUsersSelfAddToRoom(canUsersSelfAddToRoom) {}

SetCanUsersSelfAddToRoomRequest SetCanUsersSelfAddToRoomRequest::fromArgs(const ArgList &args) {
  RoomFlagItems items;
  // On false the items are not used: the caller gets the default request, with room id 0 and the
  // flag false.
  if (!readRoomFlagItems(NetworkMessageType::SetCanUsersSelfAddToRoomRequest, args, &items)) {
    return SetCanUsersSelfAddToRoomRequest();
  }
  return SetCanUsersSelfAddToRoomRequest(items.requestId, items.roomId, items.flag);
}

ArgList SetCanUsersSelfAddToRoomRequest::toArgs() const {
  // The request id is not passed on its own; the helper is given the message itself to take it
  // from.
  return roomFlagArgs(*this, m_roomId, m_canUsersSelfAddToRoom);
}

QString SetCanUsersSelfAddToRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_canUsersSelfAddToRoom"), m_canUsersSelfAddToRoom);
  return builder.toString();
}

}  // namespace client_server_protocol
