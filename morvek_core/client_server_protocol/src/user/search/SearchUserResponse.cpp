/*
 * Carries the users found by a search as one byte array after the request id. UserSerializer
 * converts the whole list in both directions, and the item order in toArgs() and fromArgs() must
 * stay the same.
 */
#include "user/search/SearchUserResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/UserSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSerializer;

SearchUserResponse::SearchUserResponse() : Response(NetworkMessageType::SearchUserResponse) {}

// There is no error parameter, so the base class gets a default ResponseError. fromArgs() builds
// its result here too, which gives a parsed response the same error value as the one sent.
SearchUserResponse::SearchUserResponse(qint32 requestId, const QList<User> &foundUsers)
    : Response(NetworkMessageType::SearchUserResponse, requestId, ResponseError()),
      m_foundUsers(foundUsers) {}

SearchUserResponse SearchUserResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray usersBytes = reader.read<QByteArray>();
  QList<User> foundUsers;
  if (reader.hasError() || !UserSerializer::fromByteArray(usersBytes, &foundUsers)) {
    logWrongArgs(NetworkMessageType::SearchUserResponse, args);
    return SearchUserResponse();
  }
  return SearchUserResponse(requestId, foundUsers);
}

ArgList SearchUserResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(UserSerializer::toByteArray(m_foundUsers));
  return args;
}

QString SearchUserResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  // This is the list size, so a user listed twice counts as 2.
  builder.add(QStringLiteral("m_foundUsers.size()"), QString::number(m_foundUsers.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
