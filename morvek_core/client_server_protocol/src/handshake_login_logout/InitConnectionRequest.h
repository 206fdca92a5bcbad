#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_userSessionId]: attaches the connection to a live session.
class InitConnectionRequest : public Request {
 public:
  InitConnectionRequest();
  InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId);

  static InitConnectionRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the session id's length only.
  QString toString() const override;

  const QByteArray &userSessionId() const { return m_userSessionId; }

  bool operator==(const InitConnectionRequest &other) const = default;

 private:
  QByteArray m_userSessionId;
};

}  // namespace client_server_protocol
