/*
 * Builds the response to a user creation and converts it to an argument list and back. toArgs()
 * writes the request id, the error bytes and the user bytes, and fromArgs() takes them in that
 * same order, so the two methods must change together. UserSerializer handles the user in both
 * directions.
 */
#include "user/create/CreateUserResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/UserSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSerializer;

CreateUserResponse::CreateUserResponse() : Response(NetworkMessageType::CreateUserResponse) {}

CreateUserResponse::CreateUserResponse(qint32 requestId, const ResponseError &error,
                                       const User &createdUser)
    : Response(NetworkMessageType::CreateUserResponse, requestId, error),
      m_createdUser(createdUser) {}

CreateUserResponse CreateUserResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray userBytes = reader.read<QByteArray>();
  User createdUser;
  // The order around || matters: the user bytes are decoded only if the three reads succeeded. A
  // user that fails to decode rejects the whole message, while the error bytes are decoded after
  // this check and cannot lead into this branch.
  if (reader.hasError() || !UserSerializer::fromByteArray(userBytes, &createdUser)) {
    logWrongArgs(NetworkMessageType::CreateUserResponse, args);
    return CreateUserResponse();
  }
  return CreateUserResponse(requestId, ResponseError::fromByteArray(errorBytes), createdUser);
}

ArgList CreateUserResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(UserSerializer::toByteArray(m_createdUser));
  return args;
}

QString CreateUserResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_createdUser.toString()"), m_createdUser.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
