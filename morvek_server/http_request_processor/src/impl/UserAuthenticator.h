#pragma once

#include <QObject>
#include <QString>

#include "impl/UserAuthenticationResult.h"

class HttpRequest;
class MorvekServer;

namespace http_request_processor_impl {

// Finds the user of a web API request: Basic (user name and password), Bearer (the hex form of
// a live user session id or of a web API access token), or, without an "Authorization" header,
// the MorvekUserSessionId cookie. Main thread only.
class UserAuthenticator : public QObject {
  Q_OBJECT

 public:
  // The server is not owned and must outlive the authenticator.
  UserAuthenticator(MorvekServer *server, QObject *parent);

  // Restarts the expiry of the user session it authenticates with; no other effect.
  UserAuthenticationResult authenticate(const HttpRequest &request) const;

 private:
  UserAuthenticationResult authenticateBearer(const QString &credential) const;
  UserAuthenticationResult authenticateBasic(const QString &credential) const;

  MorvekServer *m_server;
};

}  // namespace http_request_processor_impl
