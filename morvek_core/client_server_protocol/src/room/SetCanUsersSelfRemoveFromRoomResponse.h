#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of switching whether users may leave the room
// by themselves.
class SetCanUsersSelfRemoveFromRoomResponse : public Response {
 public:
  SetCanUsersSelfRemoveFromRoomResponse();
  SetCanUsersSelfRemoveFromRoomResponse(qint32 requestId, const ResponseError &error);

  static SetCanUsersSelfRemoveFromRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetCanUsersSelfRemoveFromRoomResponse &other) const = default;
};

}  // namespace client_server_protocol
