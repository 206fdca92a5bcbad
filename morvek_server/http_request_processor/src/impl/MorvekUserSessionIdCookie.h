#pragma once

#include <QByteArray>
#include <QString>

class HttpRequest;
class HttpResponse;

namespace http_request_processor_impl {

// The cookie that carries a web user's session id after a login through the web API, as
// lower-case hexadecimal. Read by the web API and by the WebSocket channel.
class MorvekUserSessionIdCookie {
 public:
  static const QString kName;

  MorvekUserSessionIdCookie() = default;
  explicit MorvekUserSessionIdCookie(const QByteArray &userSessionId)
      : m_userSessionId(userSessionId) {}

  // Empty when the request has none; a value that is not hexadecimal logs "Cannot parse
  // userSessionIdHex:" and counts as none.
  static MorvekUserSessionIdCookie getFrom(const HttpRequest &request);
  // Secure, HttpOnly, SameSite Strict, for the web API's path only, and gone when the browser
  // closes.
  void setTo(HttpResponse *response) const;

  const QByteArray &userSessionId() const { return m_userSessionId; }

 private:
  QByteArray m_userSessionId;
};

}  // namespace http_request_processor_impl
