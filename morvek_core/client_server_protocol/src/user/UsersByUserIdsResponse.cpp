/*
 * Carries the users found for a list of ids, packed by UserSerializer into a single byte array.
 * Reading has two stages, first the arguments and then the packed users, and a failure in either
 * gives the null response.
 */
#include "user/UsersByUserIdsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/UserSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSerializer;

UsersByUserIdsResponse::UsersByUserIdsResponse()
    : Response(NetworkMessageType::UsersByUserIdsResponse) {}

UsersByUserIdsResponse::UsersByUserIdsResponse(qint32 requestId, const UserSet &users)
    : Response(NetworkMessageType::UsersByUserIdsResponse, requestId, ResponseError()),
      m_users(users) {}

UsersByUserIdsResponse UsersByUserIdsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray usersBytes = reader.read<QByteArray>();
  QList<User> users;
  // The order matters: with a reader error the bytes are not decoded at all. The decoder fills the
  // local list, which is used only if it reports success.
  if (reader.hasError() || !UserSerializer::fromByteArray(usersBytes, &users)) {
    logWrongArgs(NetworkMessageType::UsersByUserIdsResponse, args);
    return UsersByUserIdsResponse();
  }
  return UsersByUserIdsResponse(requestId, UserSet(users));
}

ArgList UsersByUserIdsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // No error is written, so one held by the base would be lost on the way.
  args.addByteArray(UserSerializer::toByteArray(m_users.users()));
  return args;
}

QString UsersByUserIdsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_users.toString()"), m_users.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
