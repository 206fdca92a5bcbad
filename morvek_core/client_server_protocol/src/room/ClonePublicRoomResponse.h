#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_createdRoomId]: the id of the copy, or the reason
// there is none.
class ClonePublicRoomResponse : public Response {
 public:
  ClonePublicRoomResponse();
  // A failure: no room, so the id is -1.
  ClonePublicRoomResponse(qint32 requestId, const ResponseError &error);
  ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId);

  static ClonePublicRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 createdRoomId() const { return m_createdRoomId; }

  bool operator==(const ClonePublicRoomResponse &other) const = default;

 private:
  qint64 m_createdRoomId = -1;
};

}  // namespace client_server_protocol
