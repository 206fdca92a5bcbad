#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: a round trip over the UDP channel, inside the relay's datagram envelope.
class UdpPingRequest : public Request {
 public:
  UdpPingRequest();
  explicit UdpPingRequest(qint32 requestId);

  static UdpPingRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UdpPingRequest &other) const = default;
};

}  // namespace client_server_protocol
