/*
 * Builds, reads, writes and prints the request that sets whether users may take themselves out of
 * a room. The path is fromArgs to a filled RoomFlagItems to the constructor, and back through
 * toArgs.
 */
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetCanUsersSelfRemoveFromRoomRequest::SetCanUsersSelfRemoveFromRoomRequest()
    : Request(NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest) {}

SetCanUsersSelfRemoveFromRoomRequest::SetCanUsersSelfRemoveFromRoomRequest(
    qint32 requestId, qint64 roomId, bool canUsersSelfRemoveFromRoom)
    : Request(NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest, requestId),
      m_roomId(roomId),
      m_canUsersSelfRemoveFromRoom(canUsersSelfRemoveFromRoom) {}

SetCanUsersSelfRemoveFromRoomRequest SetCanUsersSelfRemoveFromRoomRequest::fromArgs(
    const ArgList &args) {
  RoomFlagItems items;
  // RoomFlagItems and its reader also serve other room flags, so the type passed here must be this
  // message's own.
  if (!readRoomFlagItems(NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest, args, &items)) {
    return SetCanUsersSelfRemoveFromRoomRequest();
  }
  // Reached only after a successful read, so the three items are filled in.
  return SetCanUsersSelfRemoveFromRoomRequest(items.requestId, items.roomId, items.flag);
}

ArgList SetCanUsersSelfRemoveFromRoomRequest::toArgs() const {
  // The flag and room id are handed over in the form the reader above gives them back.
  return roomFlagArgs(*this, m_roomId, m_canUsersSelfRemoveFromRoom);
}

QString SetCanUsersSelfRemoveFromRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_canUsersSelfRemoveFromRoom"), m_canUsersSelfRemoveFromRoom);
  return builder.toString();
}

}  // namespace client_server_protocol
