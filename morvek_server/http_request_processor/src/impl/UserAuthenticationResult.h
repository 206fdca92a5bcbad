#pragma once

#include <QByteArray>
#include <QString>

#include "HttpResponseStatusCode.h"
#include "User.h"

class HttpResponse;

namespace http_request_processor_impl {

// The outcome of authenticating one web API request.
class UserAuthenticationResult {
 public:
  enum ErrorCode : int {
    NoError = 0,
    Unauthorized = 1,
    BadRequest = 2,
  };

  UserAuthenticationResult() = default;
  static UserAuthenticationResult success(const User &user, const QByteArray &userSessionId);
  static UserAuthenticationResult failure(ErrorCode errorCode, const QString &errorText);

  bool isOk() const { return m_errorCode == NoError; }
  // Null on failure.
  const User &user() const { return m_user; }
  // Empty for password and access-token credentials, and on failure.
  const QByteArray &userSessionId() const { return m_userSessionId; }
  ErrorCode errorCode() const { return m_errorCode; }
  const QString &errorText() const { return m_errorText; }
  // Whether the credential was the MorvekUserSessionId cookie, which a browser adds by itself.
  bool isByCookie() const { return m_isByCookie; }
  void setByCookie() { m_isByCookie = true; }

  // 200, 401, 400; any other code gives 500 after the Critical line "Unhandled case".
  static HttpResponseStatusCode toHttpResponseStatusCode(int errorCode);
  // The failure as the web API's JSON answer; completes the request.
  void sendError(HttpResponse *response) const;

 private:
  User m_user;
  QByteArray m_userSessionId;
  ErrorCode m_errorCode = NoError;
  QString m_errorText;
  bool m_isByCookie = false;
};

}  // namespace http_request_processor_impl
