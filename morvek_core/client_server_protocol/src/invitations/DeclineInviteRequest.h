#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_senderUserId]: declines the invitation into a room
// that a user sent.
class DeclineInviteRequest : public Request {
 public:
  DeclineInviteRequest();
  DeclineInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId);

  static DeclineInviteRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 senderUserId() const { return m_senderUserId; }

  bool operator==(const DeclineInviteRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_senderUserId = 0;
};

// [Int32 m_requestId, ByteArray m_error]: answers DeclineInviteRequest.
class DeclineInviteResponse : public Response {
 public:
  DeclineInviteResponse();
  DeclineInviteResponse(qint32 requestId, const ResponseError &error);

  static DeclineInviteResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const DeclineInviteResponse &other) const = default;
};

}  // namespace client_server_protocol
