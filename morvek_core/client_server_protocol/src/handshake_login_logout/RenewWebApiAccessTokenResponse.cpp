/*
 * Moves a web API token and its request id into an argument list and back. The list has no place
 * for an error, so what fromArgs builds from a fitting list holds a default ResponseError, while a
 * list that does not fit is logged and gives the default-constructed response.
 */
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse()
    : Response(NetworkMessageType::RenewWebApiAccessTokenResponse) {}

// Passes a default ResponseError to the base because toArgs would drop a real one.
RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse(qint32 requestId,
                                                               const QByteArray &webApiAccessToken)
    : Response(NetworkMessageType::RenewWebApiAccessTokenResponse, requestId, ResponseError()),
      m_webApiAccessToken(webApiAccessToken) {}

RenewWebApiAccessTokenResponse RenewWebApiAccessTokenResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray token = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RenewWebApiAccessTokenResponse, args);
    return RenewWebApiAccessTokenResponse();
  }
  return RenewWebApiAccessTokenResponse(requestId, token);
}

ArgList RenewWebApiAccessTokenResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_webApiAccessToken);
  return args;
}

// The size shows whether a token arrived without putting the token itself into the text.
QString RenewWebApiAccessTokenResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_webApiAccessToken.size()"),
              QString::number(m_webApiAccessToken.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
