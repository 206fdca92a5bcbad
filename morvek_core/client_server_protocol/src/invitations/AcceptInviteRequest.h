#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_senderUserId]: accepts the invitation into a room
// that a user sent.
class AcceptInviteRequest : public Request {
 public:
  AcceptInviteRequest();
  AcceptInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId);

  static AcceptInviteRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 senderUserId() const { return m_senderUserId; }

  bool operator==(const AcceptInviteRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_senderUserId = 0;
};

// [Int32 m_requestId, ByteArray m_error]: answers AcceptInviteRequest.
class AcceptInviteResponse : public Response {
 public:
  AcceptInviteResponse();
  AcceptInviteResponse(qint32 requestId, const ResponseError &error);

  static AcceptInviteResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const AcceptInviteResponse &other) const = default;
};

}  // namespace client_server_protocol
