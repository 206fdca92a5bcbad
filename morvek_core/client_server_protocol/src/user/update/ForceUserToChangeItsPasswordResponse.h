#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_userId, String m_newTemporaryPassword]; the
// password is plain text, empty on failure.
class ForceUserToChangeItsPasswordResponse : public Response {
 public:
  ForceUserToChangeItsPasswordResponse();
  ForceUserToChangeItsPasswordResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                                       const QString &newTemporaryPassword);

  static ForceUserToChangeItsPasswordResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the password by its length only.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const QString &newTemporaryPassword() const { return m_newTemporaryPassword; }

  bool operator==(const ForceUserToChangeItsPasswordResponse &other) const = default;

 private:
  qint64 m_userId = 0;
  QString m_newTemporaryPassword;
};

}  // namespace client_server_protocol
