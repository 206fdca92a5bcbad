/*
 * Carries new user self-registration options to be stored, and the reply to that request, between
 * message objects and argument lists. For each class the item order in toArgs is the contract that
 * fromArgs relies on. Reading the request goes in steps: take the items, check the list, parse the
 * options, then check the parsed result against the raw bytes. The reply stops after the list
 * check and passes its error bytes on to ResponseError. Any failed check logs the arguments and
 * returns a default-constructed message.
 */
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RefusedOptionsPayload.h"

namespace client_server_protocol {

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest()
    : Request(NetworkMessageType::SetUserSelfRegistrationOptionsRequest) {}

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest(
    qint32 requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Request(NetworkMessageType::SetUserSelfRegistrationOptionsRequest, requestId),
      m_userSelfRegistrationOptions(userSelfRegistrationOptions) {}

SetUserSelfRegistrationOptionsRequest SetUserSelfRegistrationOptionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // Stops before parsing, because optionsBytes has no dependable value after a failed read, and an
  // empty one would pass as a wish to clear the options.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserSelfRegistrationOptionsRequest, args);
    return SetUserSelfRegistrationOptionsRequest();
  }
  const UserSelfRegistrationOptions userSelfRegistrationOptions =
      UserSelfRegistrationOptions::fromByteArray(optionsBytes);
  // Compares input with result: 0 bytes and null options are a valid request, while 8 bytes that
  // give null options are a refused payload. Checking the options alone would reject the first
  // case or accept the second.
  if (client_server_protocol_impl::isRefusedOptionsPayload(optionsBytes,
                                                           userSelfRegistrationOptions)) {
    logWrongArgs(NetworkMessageType::SetUserSelfRegistrationOptionsRequest, args);
    return SetUserSelfRegistrationOptionsRequest();
  }
  // Reached with null options only when the sender gave empty bytes on purpose or by default, so
  // the receiver may treat null as a real value.
  return SetUserSelfRegistrationOptionsRequest(requestId, userSelfRegistrationOptions);
}

ArgList SetUserSelfRegistrationOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_userSelfRegistrationOptions.toByteArray());
  return args;
}

QString SetUserSelfRegistrationOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userSelfRegistrationOptions.toString()"),
              m_userSelfRegistrationOptions.toString());
  return builder.toString();
}

SetUserSelfRegistrationOptionsResponse::SetUserSelfRegistrationOptionsResponse()
    : Response(NetworkMessageType::SetUserSelfRegistrationOptionsResponse) {}

SetUserSelfRegistrationOptionsResponse::SetUserSelfRegistrationOptionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserSelfRegistrationOptionsResponse, requestId, error) {}

SetUserSelfRegistrationOptionsResponse SetUserSelfRegistrationOptionsResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserSelfRegistrationOptionsResponse, args);
    return SetUserSelfRegistrationOptionsResponse();
  }
  // Unlike the request's options, the error is not compared with its raw bytes; the reply keeps
  // its id in either case.
  return SetUserSelfRegistrationOptionsResponse(requestId,
                                                ResponseError::fromByteArray(errorBytes));
}

ArgList SetUserSelfRegistrationOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString SetUserSelfRegistrationOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
