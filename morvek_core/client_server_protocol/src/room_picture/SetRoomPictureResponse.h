#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of setting or removing a room's picture.
class SetRoomPictureResponse : public Response {
 public:
  SetRoomPictureResponse();
  SetRoomPictureResponse(qint32 requestId, const ResponseError &error);

  static SetRoomPictureResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetRoomPictureResponse &other) const = default;
};

}  // namespace client_server_protocol
