#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "HostPort.h"
#include "core/NetworkMessageTypeList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_clientProtocolVersion, String host and UInt16 port of
//  m_morvekServerHostPort, Int16List m_networkMessageTypesSupportedByClient]; host and port come
// as a pair when a third item exists, the list when a fifth does.
class HandshakeRequest : public Request {
 public:
  HandshakeRequest();
  HandshakeRequest(qint32 requestId, qint32 clientProtocolVersion,
                   const HostPort &morvekServerHostPort,
                   const NetworkMessageTypeList &networkMessageTypesSupportedByClient);

  // A failed read logs the reader's error text.
  static HandshakeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 clientProtocolVersion() const { return m_clientProtocolVersion; }
  const HostPort &morvekServerHostPort() const { return m_morvekServerHostPort; }
  // Ascending and free of repeats, so that the mark is found by binary search.
  const NetworkMessageTypeList &networkMessageTypesSupportedByClient() const {
    return m_networkMessageTypesSupportedByClient;
  }

  bool operator==(const HandshakeRequest &other) const = default;

 private:
  qint32 m_clientProtocolVersion = 0;
  HostPort m_morvekServerHostPort;
  NetworkMessageTypeList m_networkMessageTypesSupportedByClient;
};

}  // namespace client_server_protocol
