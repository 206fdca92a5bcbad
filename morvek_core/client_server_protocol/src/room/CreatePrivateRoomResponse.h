#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_createdRoomId]: the id of the private room of
// the two users, found or created, or the reason there is none. The id item may be missing or
// of another type: it then reads as -1 and the response stays valid.
class CreatePrivateRoomResponse : public Response {
 public:
  CreatePrivateRoomResponse();
  // A failure: no room, so the id is -1.
  CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error);
  CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId);

  static CreatePrivateRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 createdRoomId() const { return m_createdRoomId; }

  bool operator==(const CreatePrivateRoomResponse &other) const = default;

 private:
  qint64 m_createdRoomId = -1;
};

}  // namespace client_server_protocol
