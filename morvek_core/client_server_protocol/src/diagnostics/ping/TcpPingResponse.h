#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_clientTimestampUtcInMillis, Int64 m_serverTimestampUtcInMillis]:
// the request's stamp unchanged and the server's clock. The error of a refusal is not on the
// wire, so the peer reads a refused ping as an answer with both stamps 0.
class TcpPingResponse : public Response {
 public:
  TcpPingResponse();
  TcpPingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis,
                  qint64 serverTimestampUtcInMillis);
  TcpPingResponse(qint32 requestId, const ResponseError &error);

  static TcpPingResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
  qint64 serverTimestampUtcInMillis() const { return m_serverTimestampUtcInMillis; }

  bool operator==(const TcpPingResponse &other) const = default;

 private:
  qint64 m_clientTimestampUtcInMillis = 0;
  qint64 m_serverTimestampUtcInMillis = 0;
};

}  // namespace client_server_protocol
