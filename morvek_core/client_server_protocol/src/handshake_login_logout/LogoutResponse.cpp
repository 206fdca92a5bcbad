/*
 * Turns the outcome of a logout into a two-item argument list and back. fromArgs must read the
 * items in the order in which toArgs adds them; a list that does not fit is logged and gives the
 * default-constructed response.
 */
#include "handshake_login_logout/LogoutResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

LogoutResponse::LogoutResponse() : Response(NetworkMessageType::LogoutResponse) {}

LogoutResponse::LogoutResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::LogoutResponse, requestId, error) {}

LogoutResponse LogoutResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LogoutResponse, args);
    return LogoutResponse();
  }
  return LogoutResponse(requestId, ResponseError::fromByteArray(errorBytes));
}

ArgList LogoutResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

// The text of Response already covers the request id and the error, so nothing is added to the
// builder here.
QString LogoutResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
