/*
 * Holds both sides of the exchange that hands over a device's push token. The request reads and
 * writes its own two items, the id and the token text. The response adds nothing to its base and
 * leaves its wire form to the shared action response helpers.
 */
#include "push_notifications/SetClientDeviceTokenRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetClientDeviceTokenRequest::SetClientDeviceTokenRequest()
    : Request(NetworkMessageType::SetClientDeviceTokenRequest) {}

SetClientDeviceTokenRequest::SetClientDeviceTokenRequest(qint32 requestId,
                                                         const QString &clientDeviceToken)
    : Request(NetworkMessageType::SetClientDeviceTokenRequest, requestId),
      m_clientDeviceToken(clientDeviceToken) {}

SetClientDeviceTokenRequest SetClientDeviceTokenRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString clientDeviceToken = reader.read<QString>();
  // Both reads are judged here at once, before either value is used, so a request with a valid id
  // but an unreadable token is refused as a whole.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetClientDeviceTokenRequest, args);
    return SetClientDeviceTokenRequest();
  }
  // The text of the token is not examined: a string that reads without error, even an empty one,
  // becomes the token of the request.
  return SetClientDeviceTokenRequest(requestId, clientDeviceToken);
}

ArgList SetClientDeviceTokenRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_clientDeviceToken);
  return args;
}

QString SetClientDeviceTokenRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_clientDeviceToken"), m_clientDeviceToken);
  return builder.toString();
}

SetClientDeviceTokenResponse::SetClientDeviceTokenResponse()
    : Response(NetworkMessageType::SetClientDeviceTokenResponse) {}

// The caller decides the outcome through the error it passes, which goes to the base unchanged.
SetClientDeviceTokenResponse::SetClientDeviceTokenResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::SetClientDeviceTokenResponse, requestId, error) {}

SetClientDeviceTokenResponse SetClientDeviceTokenResponse::fromArgs(const ArgList &args) {
  // The template argument picks the response type to build, since the argument list does not
  // reveal it.
  return client_server_protocol_impl::readActionResponse<SetClientDeviceTokenResponse>(args);
}

ArgList SetClientDeviceTokenResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetClientDeviceTokenResponse::toString() const {
  // Naming Response keeps this call from being dispatched back to this same override.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
