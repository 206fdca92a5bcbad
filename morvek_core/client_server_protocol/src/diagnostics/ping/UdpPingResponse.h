#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers UdpPingRequest; the UDP relay sends it with no
// error.
class UdpPingResponse : public Response {
 public:
  UdpPingResponse();
  UdpPingResponse(qint32 requestId, const ResponseError &error);

  static UdpPingResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UdpPingResponse &other) const = default;
};

}  // namespace client_server_protocol
