#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_createdRoomId]: the id of the new public room, or
// the reason there is none.
class CreatePublicRoomResponse : public Response {
 public:
  CreatePublicRoomResponse();
  // A failure: no room, so the id is -1.
  CreatePublicRoomResponse(qint32 requestId, const ResponseError &error);
  CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId);

  static CreatePublicRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 createdRoomId() const { return m_createdRoomId; }

  bool operator==(const CreatePublicRoomResponse &other) const = default;

 private:
  qint64 m_createdRoomId = -1;
};

}  // namespace client_server_protocol
