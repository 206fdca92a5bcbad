#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "HttpSession.h"

namespace http_request_processor_impl {

// The browser session of the web API: who the last authenticated request of it was.
class MorvekHttpSession : public HttpSession {
  Q_OBJECT

 public:
  using HttpSession::HttpSession;

  // -1 while no request of the session has been authenticated.
  qint64 userId() const { return m_userId; }
  void setUserId(qint64 userId) { m_userId = userId; }
  // The user session that authenticated it; empty for password and access-token credentials.
  const QByteArray &userSessionId() const { return m_userSessionId; }
  void setUserSessionId(const QByteArray &userSessionId) { m_userSessionId = userSessionId; }

 private:
  qint64 m_userId = -1;
  QByteArray m_userSessionId;
};

}  // namespace http_request_processor_impl
