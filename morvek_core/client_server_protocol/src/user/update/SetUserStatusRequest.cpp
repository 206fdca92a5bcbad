/*
 * Turns the status change request and its outcome reply into positional ArgLists and back. The
 * items carry no names, so fromArgs has to read in the order toArgs adds. A failed read is logged
 * and yields the default request, while the reply hands both directions to the shared action
 * response helpers.
 */
#include "user/update/SetUserStatusRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "user/update/SetUserStatusResponse.h"

namespace client_server_protocol {

SetUserStatusRequest::SetUserStatusRequest() : Request(NetworkMessageType::SetUserStatusRequest) {}

SetUserStatusRequest::SetUserStatusRequest(qint32 requestId, qint64 userId, UserStatus userStatus)
    : Request(NetworkMessageType::SetUserStatusRequest, requestId),
      m_userId(userId),
      m_userStatus(userStatus) {}

SetUserStatusRequest SetUserStatusRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const qint8 userStatusCode = reader.read<qint8>();
  // One check after the last read covers all three items, so the values read above must not be
  // used before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserStatusRequest, args);
    return SetUserStatusRequest();
  }
  // An unknown status code is no read error: fromInt maps it, and the request keeps its ids.
  return SetUserStatusRequest(requestId, userId, UserStatus::fromInt(userStatusCode));
}

ArgList SetUserStatusRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  // The status goes out as one signed byte, so a code has to lie within -128 to 127 to come back
  // unchanged through fromArgs.
  args.addInt8(qint8(m_userStatus.toInt()));
  return args;
}

QString SetUserStatusRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_userStatus.name()"), m_userStatus.name());
  return builder.toString();
}

SetUserStatusResponse::SetUserStatusResponse()
    : Response(NetworkMessageType::SetUserStatusResponse) {}

SetUserStatusResponse::SetUserStatusResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserStatusResponse, requestId, error) {}

SetUserStatusResponse SetUserStatusResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetUserStatusResponse>(args);
}

ArgList SetUserStatusResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserStatusResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
