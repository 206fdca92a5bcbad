#pragma once

#include <QString>
#include <QtGlobal>

#include "control/Response.h"

namespace morvek_server_control_protocol {

// [Int32 m_requestId, Int64 m_processId, String m_workingDirectory, String m_host,
// UInt16 m_port]: the instance's process, its current directory and where its listener
// accepts clients.
class ServerInitialInfoResponse : public Response {
 public:
  ServerInitialInfoResponse();
  ServerInitialInfoResponse(qint32 requestId, qint64 processId, const QString &workingDirectory,
                            const QString &host, quint16 port);

  static ServerInitialInfoResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 processId() const { return m_processId; }
  const QString &workingDirectory() const { return m_workingDirectory; }
  const QString &host() const { return m_host; }
  quint16 port() const { return m_port; }

  bool operator==(const ServerInitialInfoResponse &other) const = default;

 private:
  qint64 m_processId = 0;
  QString m_workingDirectory;
  QString m_host;
  quint16 m_port = 0;
};

}  // namespace morvek_server_control_protocol
