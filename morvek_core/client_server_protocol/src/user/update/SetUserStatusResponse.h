#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]. Defined with its request, in
// SetUserStatusRequest.cpp.
class SetUserStatusResponse : public Response {
 public:
  SetUserStatusResponse();
  SetUserStatusResponse(qint32 requestId, const ResponseError &error);

  static SetUserStatusResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetUserStatusResponse &other) const = default;
};

}  // namespace client_server_protocol
