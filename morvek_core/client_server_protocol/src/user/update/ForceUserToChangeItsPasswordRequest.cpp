/*
 * Names one user by id in a request of two items, the request id and the user id. toArgs() and
 * fromArgs() mirror each other in order and in integer width.
 */
#include "user/update/ForceUserToChangeItsPasswordRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest()
    : Request(NetworkMessageType::ForceUserToChangeItsPasswordRequest) {}

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest(qint32 requestId,
                                                                         qint64 userId)
    : Request(NetworkMessageType::ForceUserToChangeItsPasswordRequest, requestId),
      m_userId(userId) {}

ForceUserToChangeItsPasswordRequest ForceUserToChangeItsPasswordRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  // Both reads are judged together. On failure the caller gets the default request, whose m_userId
  // does not come from args, even if that item was read correctly.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ForceUserToChangeItsPasswordRequest, args);
    return ForceUserToChangeItsPasswordRequest();
  }
  return ForceUserToChangeItsPasswordRequest(requestId, userId);
}

ArgList ForceUserToChangeItsPasswordRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The width must match read<qint64>() in fromArgs(). An id such as 5000000000 would not fit into
  // 32 bits.
  args.addInt64(m_userId);
  return args;
}

QString ForceUserToChangeItsPasswordRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}

}  // namespace client_server_protocol
