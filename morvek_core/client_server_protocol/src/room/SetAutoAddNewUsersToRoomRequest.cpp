/*
 * Carries the choice whether new users are added to a room automatically. The wire form is a
 * request id, a room id and a flag, and the shared room-flag helpers read and write it, so this
 * class only maps the generic flag to its own field.
 */
#include "room/SetAutoAddNewUsersToRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

SetAutoAddNewUsersToRoomRequest::SetAutoAddNewUsersToRoomRequest()
    : Request(NetworkMessageType::SetAutoAddNewUsersToRoomRequest) {}

SetAutoAddNewUsersToRoomRequest::SetAutoAddNewUsersToRoomRequest(qint32 requestId, qint64 roomId,
                                                                 bool autoAddNewUsersToRoom)
    : Request(NetworkMessageType::SetAutoAddNewUsersToRoomRequest, requestId),
      m_roomId(roomId),
      m_autoAddNewUsersToRoom(autoAddNewUsersToRoom) {}

SetAutoAddNewUsersToRoomRequest SetAutoAddNewUsersToRoomRequest::fromArgs(const ArgList &args) {
  RoomFlagItems items;
  // The items may be used only when the helper returns true; otherwise the default request is
  // returned and whatever they hold is dropped.
  if (!readRoomFlagItems(NetworkMessageType::SetAutoAddNewUsersToRoomRequest, args, &items)) {
    return SetAutoAddNewUsersToRoomRequest();
  }
  return SetAutoAddNewUsersToRoomRequest(items.requestId, items.roomId, items.flag);
}

ArgList SetAutoAddNewUsersToRoomRequest::toArgs() const {
  // The request itself is passed along with the two fields, so that the helper can take the
  // request id from it.
  return roomFlagArgs(*this, m_roomId, m_autoAddNewUsersToRoom);
}

QString SetAutoAddNewUsersToRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_autoAddNewUsersToRoom"), m_autoAddNewUsersToRoom);
  return builder.toString();
}

}  // namespace client_server_protocol
