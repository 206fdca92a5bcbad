/*
 * Declares the request that carries a full replacement RoomPermissions set for public rooms and
 * the response that returns an error item under the request id. The set is stored by value in the
 * request and is not sent back in the response.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_basicPublicRoomPermissions (RoomPermissions BLOB)]: replaces the
// basic permissions of public rooms.
class SetBasicPublicRoomPermissionsRequest : public Request {
 public:
  SetBasicPublicRoomPermissionsRequest();
  SetBasicPublicRoomPermissionsRequest(qint32 requestId,
                                       const RoomPermissions &basicPublicRoomPermissions);

  static SetBasicPublicRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id.
  QString toString() const override;

  // Refers to the member itself, so the caller needs a copy if the set is to outlive this message.
  const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

  bool operator==(const SetBasicPublicRoomPermissionsRequest &other) const = default;

 private:
  RoomPermissions m_basicPublicRoomPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetBasicPublicRoomPermissionsResponse : public Response {
 public:
  SetBasicPublicRoomPermissionsResponse();
  SetBasicPublicRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetBasicPublicRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Equality rests on the Response base, since there are no members to add.
  bool operator==(const SetBasicPublicRoomPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
