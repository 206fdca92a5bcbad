/*
 * Declares the response to a session deletion, which adds no data to its base: the request id and
 * the error are the whole message.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]. Defined with its request, in
// DeleteUserSessionRequest.cpp.
class DeleteUserSessionResponse : public Response {
 public:
  DeleteUserSessionResponse();
  DeleteUserSessionResponse(qint32 requestId, const ResponseError &error);

  static DeleteUserSessionResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no members here, the defaulted comparison rests on the base part alone.
  bool operator==(const DeleteUserSessionResponse &other) const = default;
};

}  // namespace client_server_protocol
