/*
 * Returns the outcome of a forced password change: the error, the user id and the new temporary
 * password. The four items have a fixed order that toArgs() and fromArgs() share. The text form
 * takes the error part from Response::toString() and adds the fields of this class.
 */
#include "user/update/ForceUserToChangeItsPasswordResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse()
    : Response(NetworkMessageType::ForceUserToChangeItsPasswordResponse) {}

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse(
    qint32 requestId, const ResponseError &error, qint64 userId,
    const QString &newTemporaryPassword)
    : Response(NetworkMessageType::ForceUserToChangeItsPasswordResponse, requestId, error),
      m_userId(userId),
      m_newTemporaryPassword(newTemporaryPassword) {}

ForceUserToChangeItsPasswordResponse ForceUserToChangeItsPasswordResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 userId = reader.read<qint64>();
  const QString newTemporaryPassword = reader.read<QString>();
  // The check comes after all four reads and before the error bytes are decoded. It therefore
  // covers the items themselves, and the decoded content of the error does not decide whether the
  // default response is returned.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ForceUserToChangeItsPasswordResponse, args);
    return ForceUserToChangeItsPasswordResponse();
  }
  return ForceUserToChangeItsPasswordResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                              userId, newTemporaryPassword);
}

ArgList ForceUserToChangeItsPasswordResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_userId);
  args.addString(m_newTemporaryPassword);
  return args;
}

QString ForceUserToChangeItsPasswordResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // The label names the length, so a reader of the text does not take the number for the password;
  // a password of 12 UTF-16 units gives 12.
  builder.add(QStringLiteral("m_newTemporaryPassword.length()"),
              QString::number(m_newTemporaryPassword.length()));
  return builder.toString();
}

}  // namespace client_server_protocol
