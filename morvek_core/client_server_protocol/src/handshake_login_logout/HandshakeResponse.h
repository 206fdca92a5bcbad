#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "HostPort.h"
#include "core/NetworkMessageTypeList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int16 m_minProtocolVersionSupportedByServer,
//  Int16 m_maxProtocolVersionSupportedByServer, String host and UInt16 port of
//  m_redirectHostPort, ByteArray m_serverId, Int16List m_networkMessageTypesSupportedByServer];
// the last two are read when present. A redirect that is not valid reads as the null one.
class HandshakeResponse : public Response {
 public:
  HandshakeResponse();
  HandshakeResponse(qint32 requestId, const ResponseError &error,
                    qint16 minProtocolVersionSupportedByServer,
                    qint16 maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
                    const QByteArray &serverId,
                    const NetworkMessageTypeList &networkMessageTypesSupportedByServer);
  // The refusal: versions 0, no redirect, no server id or types.
  HandshakeResponse(qint32 requestId, const ResponseError &error);

  static HandshakeResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint16 minProtocolVersionSupportedByServer() const {
    return m_minProtocolVersionSupportedByServer;
  }
  qint16 maxProtocolVersionSupportedByServer() const {
    return m_maxProtocolVersionSupportedByServer;
  }
  const HostPort &redirectHostPort() const { return m_redirectHostPort; }
  const QByteArray &serverId() const { return m_serverId; }
  const NetworkMessageTypeList &networkMessageTypesSupportedByServer() const {
    return m_networkMessageTypesSupportedByServer;
  }

  bool operator==(const HandshakeResponse &other) const = default;

 private:
  qint16 m_minProtocolVersionSupportedByServer = 0;
  qint16 m_maxProtocolVersionSupportedByServer = 0;
  HostPort m_redirectHostPort;
  QByteArray m_serverId;
  NetworkMessageTypeList m_networkMessageTypesSupportedByServer;
};

}  // namespace client_server_protocol
