#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of switching whether users may join the room
// by themselves.
class SetCanUsersSelfAddToRoomResponse : public Response {
 public:
  SetCanUsersSelfAddToRoomResponse();
  SetCanUsersSelfAddToRoomResponse(qint32 requestId, const ResponseError &error);

  static SetCanUsersSelfAddToRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetCanUsersSelfAddToRoomResponse &other) const = default;
};

}  // namespace client_server_protocol
