#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_userSessionIdHash]: ends the session of that hash. A body
// that does not read logs the reader's error text alone.
class DeleteUserSessionRequest : public Request {
 public:
  DeleteUserSessionRequest();
  DeleteUserSessionRequest(qint32 requestId, const QByteArray &userSessionIdHash);

  static DeleteUserSessionRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The hash names a session without revealing its id, so it is shown in full.
  QString toString() const override;

  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

  bool operator==(const DeleteUserSessionRequest &other) const = default;

 private:
  QByteArray m_userSessionIdHash;
};

}  // namespace client_server_protocol
