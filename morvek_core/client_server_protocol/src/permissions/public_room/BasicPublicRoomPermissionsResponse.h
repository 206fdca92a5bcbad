#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_basicPublicRoomPermissions (RoomPermissions BLOB)]: the stored
// basic permissions of public rooms; no error item.
class BasicPublicRoomPermissionsResponse : public Response {
 public:
  BasicPublicRoomPermissionsResponse();
  BasicPublicRoomPermissionsResponse(qint32 requestId,
                                     const RoomPermissions &basicPublicRoomPermissions);

  static BasicPublicRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

  bool operator==(const BasicPublicRoomPermissionsResponse &other) const = default;

 private:
  RoomPermissions m_basicPublicRoomPermissions;
};

}  // namespace client_server_protocol
