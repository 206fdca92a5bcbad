/*
 * Makes a random token for the target user, keeps its SHA-1 digest in the server properties and
 * returns the plain token in the response. The set of tokens is read, given the new entry and
 * handed back as a whole. A target user who does not exist gets no token, and the properties stay
 * untouched.
 */
#include "impl/RenewWebApiAccessTokenRequestHandler.h"

#include <QCryptographicHash>
#include <QDebug>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RandomUtil.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "WebApiAccessToken.h"
#include "WebApiAccessTokens.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"

using client_server_protocol::RenewWebApiAccessTokenRequest;
using client_server_protocol::RenewWebApiAccessTokenResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {
namespace {

// Length of the plain token asked of randomBytes; the SHA-1 digest stored for it is 20 bytes
// whatever this size is.
constexpr qint32 kWebApiAccessTokenSize = 16;

}  // namespace

RenewWebApiAccessTokenRequestHandler::RenewWebApiAccessTokenRequestHandler(
    const RenewWebApiAccessTokenRequest &request)
    : m_request(request) {}

Response *RenewWebApiAccessTokenRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 targetUserId = m_request.targetUserId();
  if (engine->userEngine()->userByUserId(targetUserId).isNull()) {
    // The response below is given no error text, only an empty token, so the reason is written to
    // the log.
    qCritical().noquote() << userNotFoundText(targetUserId);
    return new RenewWebApiAccessTokenResponse(m_request.requestId(), QByteArray());
  }
  const QByteArray token = randomBytes(kWebApiAccessTokenSize);
  ServerPropertyEngine *serverProperties = engine->serverPropertyEngine();
  WebApiAccessTokens tokens = serverProperties->webApiAccessTokens();
  // The request asks for an expiry, but tokens last until renewed.
  tokens.insert(WebApiAccessToken(targetUserId, -1,
                                  QCryptographicHash::hash(token, QCryptographicHash::Sha1)));
  // Done before the response is built, so the digest has been handed to the property engine by the
  // time the requester gets the token.
  serverProperties->setWebApiAccessTokens(tokens);
  return new RenewWebApiAccessTokenResponse(m_request.requestId(), token);
}

}  // namespace network_message_processor_impl
