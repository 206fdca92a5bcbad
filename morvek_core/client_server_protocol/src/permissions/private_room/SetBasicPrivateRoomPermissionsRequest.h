/*
 * Declares the request that carries a full replacement RoomPermissions set for private rooms and
 * the response that reports how it went. The request keeps its own copy of the set, while the
 * response relies on its base for the id and error.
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

// [Int32 m_requestId, ByteArray m_basicPrivateRoomPermissions (RoomPermissions BLOB)]: replaces the
// basic permissions of private rooms.
class SetBasicPrivateRoomPermissionsRequest : public Request {
 public:
  SetBasicPrivateRoomPermissionsRequest();
  SetBasicPrivateRoomPermissionsRequest(qint32 requestId,
                                        const RoomPermissions &basicPrivateRoomPermissions);

  static SetBasicPrivateRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id.
  QString toString() const override;

  // The reference lives as long as this message; bind it to a named message, not to the result of
  // fromArgs used in passing.
  const RoomPermissions &basicPrivateRoomPermissions() const {
    return m_basicPrivateRoomPermissions;
  }

  bool operator==(const SetBasicPrivateRoomPermissionsRequest &other) const = default;

 private:
  RoomPermissions m_basicPrivateRoomPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetBasicPrivateRoomPermissionsResponse : public Response {
 public:
  SetBasicPrivateRoomPermissionsResponse();
  SetBasicPrivateRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetBasicPrivateRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Adds nothing to the comparison of the Response base, as this class has no fields.
  bool operator==(const SetBasicPrivateRoomPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
