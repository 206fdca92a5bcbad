#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "MorvekServerHealth.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_morvekServerHealth, String m_morvekServerVersion,
//  Int16 m_morvekServerMinProtocolVersion, Int16 m_morvekServerMaxProtocolVersion,
//  Int64 m_morvekServerUptimeInMillis, Int32 m_numberOfTcpConnections,
//  Int32 m_numberOfUserSessions]: the server's health sample and counts. The last three items
// are read all together or not at all (then 0). No error item.
class ServerHealthResponse : public Response {
 public:
  ServerHealthResponse();
  ServerHealthResponse(qint32 requestId, const MorvekServerHealth &morvekServerHealth,
                       const QString &morvekServerVersion, qint16 morvekServerMinProtocolVersion,
                       qint16 morvekServerMaxProtocolVersion, qint64 morvekServerUptimeInMillis,
                       qint32 numberOfTcpConnections, qint32 numberOfUserSessions);

  // Health bytes that do not decode fail the message; empty ones give the null sample.
  static ServerHealthResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const MorvekServerHealth &morvekServerHealth() const { return m_morvekServerHealth; }
  const QString &morvekServerVersion() const { return m_morvekServerVersion; }
  qint16 morvekServerMinProtocolVersion() const { return m_morvekServerMinProtocolVersion; }
  qint16 morvekServerMaxProtocolVersion() const { return m_morvekServerMaxProtocolVersion; }
  qint64 morvekServerUptimeInMillis() const { return m_morvekServerUptimeInMillis; }
  qint32 numberOfTcpConnections() const { return m_numberOfTcpConnections; }
  qint32 numberOfUserSessions() const { return m_numberOfUserSessions; }

  bool operator==(const ServerHealthResponse &other) const = default;

 private:
  MorvekServerHealth m_morvekServerHealth;
  QString m_morvekServerVersion;
  qint16 m_morvekServerMinProtocolVersion = 0;
  qint16 m_morvekServerMaxProtocolVersion = 0;
  qint64 m_morvekServerUptimeInMillis = 0;
  qint32 m_numberOfTcpConnections = 0;
  qint32 m_numberOfUserSessions = 0;
};

}  // namespace client_server_protocol
