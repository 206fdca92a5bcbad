/*
 * Moves a user's session list between its typed form and an argument list of four items. The error
 * and the sessions are nested: each is first turned into bytes of its own and then added as one
 * ByteArray item. Reading therefore has two stages, the outer items first and then the bytes
 * inside them, and a failure of the outer items or of the session list gives the default response.
 */
#include "user_session/UserSessionInfosResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/UserSessionInfoSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSessionInfoSerializer;

UserSessionInfosResponse::UserSessionInfosResponse()
    : Response(NetworkMessageType::UserSessionInfosResponse) {}

UserSessionInfosResponse::UserSessionInfosResponse(qint32 requestId, const ResponseError &error,
                                                   qint64 userId,
                                                   const UserSessionInfoList &userSessionInfos)
    : Response(NetworkMessageType::UserSessionInfosResponse, requestId, error),
      m_userId(userId),
      m_userSessionInfos(userSessionInfos) {}

UserSessionInfosResponse UserSessionInfosResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 userId = reader.read<qint64>();
  const QByteArray infosBytes = reader.read<QByteArray>();
  UserSessionInfoList infos;
  // The order of the two tests matters: the session bytes are decoded only once the outer items
  // have read. If decoding fails, whatever it left in infos is dropped with the other values.
  if (reader.hasError() || !UserSessionInfoSerializer::fromByteArray(infosBytes, &infos)) {
    logWrongArgs(NetworkMessageType::UserSessionInfosResponse, args);
    return UserSessionInfosResponse();
  }
  // The error bytes are decoded only now, and their decoding has no part in the check above.
  return UserSessionInfosResponse(requestId, ResponseError::fromByteArray(errorBytes), userId,
                                  infos);
}

ArgList UserSessionInfosResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The error is written even when there is none to report, because the items after it are found
  // by position.
  args.addByteArray(error().toByteArray());
  args.addInt64(m_userId);
  args.addByteArray(UserSessionInfoSerializer::toByteArray(m_userSessionInfos));
  return args;
}

QString UserSessionInfosResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_userSessionInfos.size()"),
              QString::number(m_userSessionInfos.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
