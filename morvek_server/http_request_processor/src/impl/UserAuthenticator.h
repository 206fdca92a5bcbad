#pragma once

#include <QObject>
#include <QString>
#include <functional>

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

  using Done = std::function<void(const UserAuthenticationResult &result)>;

  // Calls done with the result: at once, but for Basic credentials, whose password is checked
  // on the login threads through the server's login throttle; then not at all when the context
  // is destroyed first. Restarts the expiry of the user session it authenticates with; no other
  // effect.
  void authenticate(const HttpRequest &request, QObject *context, Done done) const;

 private:
  UserAuthenticationResult authenticateBearer(const QString &credential) const;
  void authenticateBasic(const QString &credential, const HttpRequest &request, QObject *context,
                         Done done) const;

  MorvekServer *m_server;
};

}  // namespace http_request_processor_impl
