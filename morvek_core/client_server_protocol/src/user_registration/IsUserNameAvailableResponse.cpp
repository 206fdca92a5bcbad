/*
 * Carries a single yes-or-no answer about a user name between an argument list and a response
 * object, with the request id ahead of the flag in both directions.
 */
#include "user_registration/IsUserNameAvailableResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The flag keeps its initial false, so a null response reads as a name that is not available. Code
// that must tell a refusal from an unreadable message has to look at more than the flag.
IsUserNameAvailableResponse::IsUserNameAvailableResponse()
    : Response(NetworkMessageType::IsUserNameAvailableResponse) {}

IsUserNameAvailableResponse::IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable)
    : Response(NetworkMessageType::IsUserNameAvailableResponse, requestId, ResponseError()),
      m_isUserNameAvailable(isUserNameAvailable) {}

IsUserNameAvailableResponse IsUserNameAvailableResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const bool isUserNameAvailable = reader.read<bool>();
  // Checked before the flag is used, so a body of [7] without a flag becomes the null response and
  // not an answer for request 7.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::IsUserNameAvailableResponse, args);
    return IsUserNameAvailableResponse();
  }
  return IsUserNameAvailableResponse(requestId, isUserNameAvailable);
}

ArgList IsUserNameAvailableResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addBool(m_isUserNameAvailable);
  return args;
}

QString IsUserNameAvailableResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.addBool(QStringLiteral("m_isUserNameAvailable"), m_isUserNameAvailable);
  return builder.toString();
}

}  // namespace client_server_protocol
