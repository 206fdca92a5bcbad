/*
 * Adds no state to Response, which holds both the request id and the error, so the defaulted
 * comparison covers just that part and the text needs no further entries.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]
class LogoutResponse : public Response {
 public:
  LogoutResponse();
  LogoutResponse(qint32 requestId, const ResponseError &error);

  static LogoutResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const LogoutResponse &other) const = default;
};

}  // namespace client_server_protocol
