/*
 * Declares a request and its matching response together. Both convert through fromArgs and toArgs,
 * and the request id, held in the base classes, is what links an answer to its request.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_recipientUserId]: invites a user into a room.
class SendInviteRequest : public Request {
 public:
  SendInviteRequest();
  SendInviteRequest(qint32 requestId, qint64 roomId, qint64 recipientUserId);

  static SendInviteRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 recipientUserId() const { return m_recipientUserId; }

  // Compares the Request base too, so two invitations for the same room and recipient differ when
  // their request ids do.
  bool operator==(const SendInviteRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_recipientUserId = 0;
};

// [Int32 m_requestId, ByteArray m_error]: answers SendInviteRequest.
class SendInviteResponse : public Response {
 public:
  SendInviteResponse();
  // Takes the error in either outcome; there is no separate constructor for success.
  SendInviteResponse(qint32 requestId, const ResponseError &error);

  static SendInviteResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SendInviteResponse &other) const = default;
};

}  // namespace client_server_protocol
