#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_serverUtcTimestampInMillis]: the server's time when it had passed
// the frame on. No error item.
class TransmitSvcVideoFrameResponse : public Response {
 public:
  TransmitSvcVideoFrameResponse();
  TransmitSvcVideoFrameResponse(qint32 requestId, qint64 serverUtcTimestampInMillis);

  static TransmitSvcVideoFrameResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 serverUtcTimestampInMillis() const { return m_serverUtcTimestampInMillis; }

  bool operator==(const TransmitSvcVideoFrameResponse &other) const = default;

 private:
  qint64 m_serverUtcTimestampInMillis = 0;
};

}  // namespace client_server_protocol
