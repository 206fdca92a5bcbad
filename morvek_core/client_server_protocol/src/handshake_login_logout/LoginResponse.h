#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "handshake_login_logout/LoginResponseStatus.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_status, ByteArray m_userSessionId, Int64 m_userId,
//  Bool m_isCloudModeEnabled]; no error item, so a refusal reaches the client as status 3. The
// last two are read when present, else -1 and false.
class LoginResponse : public Response {
 public:
  LoginResponse();
  LoginResponse(qint32 requestId, LoginResponseStatus status, const QByteArray &userSessionId,
                qint64 userId, bool isCloudModeEnabled);
  // The refusal: status UnknownError, no session, user id 0.
  LoginResponse(qint32 requestId, const ResponseError &error);

  static LoginResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the session id's length only.
  QString toString() const override;

  LoginResponseStatus status() const { return m_status; }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  qint64 userId() const { return m_userId; }
  bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }

  bool operator==(const LoginResponse &other) const = default;

 private:
  LoginResponseStatus m_status = LoginResponseStatus::UnknownError;
  QByteArray m_userSessionId;
  qint64 m_userId = 0;
  bool m_isCloudModeEnabled = false;
};

}  // namespace client_server_protocol
