/*
 * Holds both sides of the exchange that sets a push encryption key. The request moves the id and
 * the key bytes to and from the argument list itself, and keeps the key out of its text form. The
 * response carries an id and an error through the shared action response helpers.
 */
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest()
    : Request(NetworkMessageType::SetPushNotificationEncryptionKeyRequest) {}

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest(
    qint32 requestId, const QByteArray &encryptionKey)
    : Request(NetworkMessageType::SetPushNotificationEncryptionKeyRequest, requestId),
      m_encryptionKey(encryptionKey) {}

SetPushNotificationEncryptionKeyRequest SetPushNotificationEncryptionKeyRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray encryptionKey = reader.read<QByteArray>();
  // A failed read ends in the default request, so a request that has an id from the wire also has
  // a key that was read without error.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetPushNotificationEncryptionKeyRequest, args);
    return SetPushNotificationEncryptionKeyRequest();
  }
  return SetPushNotificationEncryptionKeyRequest(requestId, encryptionKey);
}

ArgList SetPushNotificationEncryptionKeyRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_encryptionKey);
  return args;
}

QString SetPushNotificationEncryptionKeyRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  // A 32-byte key appears as the number 32. Adding m_encryptionKey itself would expose it wherever
  // this text is printed.
  builder.add(QStringLiteral("m_encryptionKey.size()"), QString::number(m_encryptionKey.size()));
  return builder.toString();
}

SetPushNotificationEncryptionKeyResponse::SetPushNotificationEncryptionKeyResponse()
    : Response(NetworkMessageType::SetPushNotificationEncryptionKeyResponse) {}

// The error from the caller is the only outcome this response can carry; there is no separate
// success flag among its own fields.
SetPushNotificationEncryptionKeyResponse::SetPushNotificationEncryptionKeyResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetPushNotificationEncryptionKeyResponse, requestId, error) {}

SetPushNotificationEncryptionKeyResponse SetPushNotificationEncryptionKeyResponse::fromArgs(
    const ArgList &args) {
  // The type has to be named, as the argument list gives the template nothing to deduce it from.
  return client_server_protocol_impl::readActionResponse<SetPushNotificationEncryptionKeyResponse>(
      args);
}

ArgList SetPushNotificationEncryptionKeyResponse::toArgs() const {
  // The whole response is passed because the id and the error live in its base, not in fields
  // declared here.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetPushNotificationEncryptionKeyResponse::toString() const {
  // The base text comes from an explicit Response:: call, since an unqualified one would recurse
  // into this method.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
