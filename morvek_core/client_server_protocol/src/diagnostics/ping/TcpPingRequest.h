#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_clientTimestampUtcInMillis, Int16 m_previousRoundTripTimeInMillis]:
// a round trip over the TCP connection, served before login. The client reports the round trip
// it measured for its previous ping; a list without that item reads it as 0.
class TcpPingRequest : public Request {
 public:
  TcpPingRequest();
  TcpPingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis,
                 qint16 previousRoundTripTimeInMillis);

  static TcpPingRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
  qint16 previousRoundTripTimeInMillis() const { return m_previousRoundTripTimeInMillis; }

  bool operator==(const TcpPingRequest &other) const = default;

 private:
  qint64 m_clientTimestampUtcInMillis = 0;
  qint16 m_previousRoundTripTimeInMillis = 0;
};

}  // namespace client_server_protocol
