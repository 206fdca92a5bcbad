/*
 * Holds both sides of the exchange that stores push preferences. The request nests the options as
 * one byte array, so their inner layout belongs to UserPushNotificationOptions and can change
 * without touching the argument list. The response carries an id and an error through the shared
 * action response helpers.
 */
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetUserPushNotificationOptionsRequest::SetUserPushNotificationOptionsRequest()
    : Request(NetworkMessageType::SetUserPushNotificationOptionsRequest) {}

SetUserPushNotificationOptionsRequest::SetUserPushNotificationOptionsRequest(
    qint32 requestId, const UserPushNotificationOptions &userPushNotificationOptions)
    : Request(NetworkMessageType::SetUserPushNotificationOptionsRequest, requestId),
      m_userPushNotificationOptions(userPushNotificationOptions) {}

SetUserPushNotificationOptionsRequest SetUserPushNotificationOptionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // This covers the outer items only: a missing or mistyped item rejects the request, while the
  // content of the option bytes is not judged here.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserPushNotificationOptionsRequest, args);
    return SetUserPushNotificationOptionsRequest();
  }
  // Decoding comes after the check and has no failure branch, so the id survives even when the
  // bytes do not decode, and the receiver can still answer that request.
  return SetUserPushNotificationOptionsRequest(
      requestId, UserPushNotificationOptions::fromByteArray(optionsBytes));
}

ArgList SetUserPushNotificationOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Has to stay the counterpart of the fromByteArray call in fromArgs, or the options would not
  // survive the round trip.
  args.addByteArray(m_userPushNotificationOptions.toByteArray());
  return args;
}

QString SetUserPushNotificationOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userPushNotificationOptions.toString()"),
              m_userPushNotificationOptions.toString());
  return builder.toString();
}

SetUserPushNotificationOptionsResponse::SetUserPushNotificationOptionsResponse()
    : Response(NetworkMessageType::SetUserPushNotificationOptionsResponse) {}

// Passes the id and the error straight to the base, which holds all the data of this response.
SetUserPushNotificationOptionsResponse::SetUserPushNotificationOptionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserPushNotificationOptionsResponse, requestId, error) {}

SetUserPushNotificationOptionsResponse SetUserPushNotificationOptionsResponse::fromArgs(
    const ArgList &args) {
  // Names the response type for the template, which cannot infer it from the arguments.
  return client_server_protocol_impl::readActionResponse<SetUserPushNotificationOptionsResponse>(
      args);
}

ArgList SetUserPushNotificationOptionsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserPushNotificationOptionsResponse::toString() const {
  // Response:: forces the base version; without it the virtual call would return to this method
  // endlessly.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
