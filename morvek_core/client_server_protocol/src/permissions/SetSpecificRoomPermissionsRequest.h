#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_specificRoomPermissions (RoomPermissions
// BLOB)]: sets the permissions of one room over the basic ones of its kind.
class SetSpecificRoomPermissionsRequest : public Request {
 public:
  SetSpecificRoomPermissionsRequest();
  SetSpecificRoomPermissionsRequest(qint32 requestId, qint64 roomId,
                                    const RoomPermissions &specificRoomPermissions);

  static SetSpecificRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id.
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }

  bool operator==(const SetSpecificRoomPermissionsRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  RoomPermissions m_specificRoomPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetSpecificRoomPermissionsResponse : public Response {
 public:
  SetSpecificRoomPermissionsResponse();
  SetSpecificRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetSpecificRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetSpecificRoomPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
