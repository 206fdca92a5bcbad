#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of switching whether new users join the room.
class SetAutoAddNewUsersToRoomResponse : public Response {
 public:
  SetAutoAddNewUsersToRoomResponse();
  SetAutoAddNewUsersToRoomResponse(qint32 requestId, const ResponseError &error);

  static SetAutoAddNewUsersToRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetAutoAddNewUsersToRoomResponse &other) const = default;
};

}  // namespace client_server_protocol
