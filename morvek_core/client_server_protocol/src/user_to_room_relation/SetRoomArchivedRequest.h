#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Bool m_isRoomArchived]: marks the requesting user's
// membership of a room archived or not. The flag is read only from a list of exactly three items,
// so a list of two, or of four and more, reads with the flag false.
class SetRoomArchivedRequest : public Request {
 public:
  SetRoomArchivedRequest();
  SetRoomArchivedRequest(qint32 requestId, qint64 roomId, bool isRoomArchived);

  static SetRoomArchivedRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  bool isRoomArchived() const { return m_isRoomArchived; }

  bool operator==(const SetRoomArchivedRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  bool m_isRoomArchived = false;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetRoomArchivedRequest.
class SetRoomArchivedResponse : public Response {
 public:
  SetRoomArchivedResponse();
  SetRoomArchivedResponse(qint32 requestId, const ResponseError &error);

  static SetRoomArchivedResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetRoomArchivedResponse &other) const = default;
};

}  // namespace client_server_protocol
