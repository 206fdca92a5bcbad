/*
 * Declares the answer that pairs a request id with a RoomPermissions set, kept as a copy inside
 * the message.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_basicPrivateRoomPermissions (RoomPermissions BLOB)]: the stored
// basic permissions of private rooms; no error item.
class BasicPrivateRoomPermissionsResponse : public Response {
 public:
  BasicPrivateRoomPermissionsResponse();
  BasicPrivateRoomPermissionsResponse(qint32 requestId,
                                      const RoomPermissions &basicPrivateRoomPermissions);

  static BasicPrivateRoomPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Returns a reference into this message, so it must not outlive it; copy the set when the
  // message is a temporary.
  const RoomPermissions &basicPrivateRoomPermissions() const {
    return m_basicPrivateRoomPermissions;
  }

  // Compares the Response base as well as the set.
  bool operator==(const BasicPrivateRoomPermissionsResponse &other) const = default;

 private:
  RoomPermissions m_basicPrivateRoomPermissions;
};

}  // namespace client_server_protocol
