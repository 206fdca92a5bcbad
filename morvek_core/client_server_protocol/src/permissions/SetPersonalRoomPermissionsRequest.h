#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int64 m_roomId, ByteArray m_personalRoomPermissions
// (RoomPermissions BLOB)]: sets one user's personal permissions in one room.
class SetPersonalRoomPermissionsRequest : public Request {
 public:
  SetPersonalRoomPermissionsRequest();
  SetPersonalRoomPermissionsRequest(qint32 requestId, qint64 userId, qint64 roomId,
                                    const RoomPermissions &personalRoomPermissions);

  static SetPersonalRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id, and the room id before the user id.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }
  const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

  bool operator==(const SetPersonalRoomPermissionsRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
  RoomPermissions m_personalRoomPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetPersonalRoomPermissionsResponse : public Response {
 public:
  SetPersonalRoomPermissionsResponse();
  SetPersonalRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetPersonalRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetPersonalRoomPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
