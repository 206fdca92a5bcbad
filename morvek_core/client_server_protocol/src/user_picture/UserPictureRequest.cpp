/*
 * Converts the query for one user's picture, which names the user and the modification time of the
 * copy already held. The three items are read in the order they are written, and a failed read
 * gives the default request. The time is passed on as it is, with no range check.
 */
#include "user_picture/UserPictureRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserPictureRequest::UserPictureRequest() : Request(NetworkMessageType::UserPictureRequest) {}

UserPictureRequest::UserPictureRequest(qint32 requestId, qint64 userId,
                                       qint64 userPictureLastModifiedUtcMillis)
    : Request(NetworkMessageType::UserPictureRequest, requestId),
      m_userId(userId),
      m_userPictureLastModifiedUtcMillis(userPictureLastModifiedUtcMillis) {}

UserPictureRequest UserPictureRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  // User id and time are both Int64, so exchanged reads would go unnoticed. A request with id 7,
  // user 42 and time 1000 travels as 7, 42, 1000.
  const qint64 lastModified = reader.read<qint64>();
  // Reached after all three reads, so a list cut short at any of them is caught here.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserPictureRequest, args);
    return UserPictureRequest();
  }
  return UserPictureRequest(requestId, userId, lastModified);
}

ArgList UserPictureRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  args.addInt64(m_userPictureLastModifiedUtcMillis);
  return args;
}

QString UserPictureRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_userPictureLastModifiedUtcMillis"),
              QString::number(m_userPictureLastModifiedUtcMillis));
  return builder.toString();
}

}  // namespace client_server_protocol
