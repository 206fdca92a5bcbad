#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_targetUserId, Bool m_isModerator]: gives a member
// of a public room the moderator right or takes it away; all four items are required.
class SetPublicRoomModeratorRequest : public Request {
 public:
  SetPublicRoomModeratorRequest();
  SetPublicRoomModeratorRequest(qint32 requestId, qint64 roomId, qint64 targetUserId,
                                bool isModerator);

  static SetPublicRoomModeratorRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 targetUserId() const { return m_targetUserId; }
  bool isModerator() const { return m_isModerator; }

  bool operator==(const SetPublicRoomModeratorRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_targetUserId = 0;
  bool m_isModerator = false;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetPublicRoomModeratorRequest.
class SetPublicRoomModeratorResponse : public Response {
 public:
  SetPublicRoomModeratorResponse();
  SetPublicRoomModeratorResponse(qint32 requestId, const ResponseError &error);

  static SetPublicRoomModeratorResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetPublicRoomModeratorResponse &other) const = default;
};

}  // namespace client_server_protocol
