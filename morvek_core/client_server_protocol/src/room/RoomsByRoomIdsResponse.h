#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomSet.h"
#include "UserToRoomRelationSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_rooms, ByteArray m_userToRoomRelations]: the requested rooms
// that the user belongs to, with every membership of each. No error item: it never fails.
class RoomsByRoomIdsResponse : public Response {
 public:
  RoomsByRoomIdsResponse();
  RoomsByRoomIdsResponse(qint32 requestId, const RoomSet &rooms,
                         const UserToRoomRelationSet &userToRoomRelations);

  // Items 1 and 2 are read as the room set and the relation list; either failing to decode
  // refuses the whole message.
  static RoomsByRoomIdsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const RoomSet &rooms() const { return m_rooms; }
  const UserToRoomRelationSet &userToRoomRelations() const { return m_userToRoomRelations; }

  bool operator==(const RoomsByRoomIdsResponse &other) const = default;

 private:
  RoomSet m_rooms;
  UserToRoomRelationSet m_userToRoomRelations;
};

}  // namespace client_server_protocol
