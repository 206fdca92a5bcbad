/*
 * Implements the request that sends a user's profile fields and the response to it. The request
 * packs the fields into one byte array through UserProperties, so new fields there do not change
 * the item count here. The response adds nothing to Response and uses the shared action-response
 * helpers.
 */
#include "user/update/SetUserProfileFieldsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "user/update/SetUserProfileFieldsResponse.h"

namespace client_server_protocol {

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest()
    : Request(NetworkMessageType::SetUserProfileFieldsRequest) {}

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest(qint32 requestId, qint64 userId,
                                                         const UserProperties &userProfileFields)
    : Request(NetworkMessageType::SetUserProfileFieldsRequest, requestId),
      m_userId(userId),
      m_userProfileFields(userProfileFields) {}

SetUserProfileFieldsRequest SetUserProfileFieldsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const QByteArray userProfileFieldsBytes = reader.read<QByteArray>();
  // Checks that the three items could be read, before the profile bytes are decoded.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserProfileFieldsRequest, args);
    return SetUserProfileFieldsRequest();
  }
  // UserProperties::fromByteArray() hands back a value and no success flag, so the content of the
  // profile bytes cannot make this method return the default request.
  return SetUserProfileFieldsRequest(requestId, userId,
                                     UserProperties::fromByteArray(userProfileFieldsBytes));
}

ArgList SetUserProfileFieldsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  // Writes the whole UserProperties object as the third item, with no marking here of which fields
  // changed.
  args.addByteArray(m_userProfileFields.toByteArray());
  return args;
}

QString SetUserProfileFieldsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // Unlike the list messages, which show a size, this puts the text form of the profile itself
  // into the output.
  builder.add(QStringLiteral("m_userProfileFields.toString()"), m_userProfileFields.toString());
  return builder.toString();
}

// Defined beside the request although it has its own header, so both classes come from one source.
SetUserProfileFieldsResponse::SetUserProfileFieldsResponse()
    : Response(NetworkMessageType::SetUserProfileFieldsResponse) {}

SetUserProfileFieldsResponse::SetUserProfileFieldsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::SetUserProfileFieldsResponse, requestId, error) {}

SetUserProfileFieldsResponse SetUserProfileFieldsResponse::fromArgs(const ArgList &args) {
  // Parsing and writing use paired helpers; replacing one of them by hand-written code means
  // matching the item layout of the other.
  return client_server_protocol_impl::readActionResponse<SetUserProfileFieldsResponse>(args);
}

ArgList SetUserProfileFieldsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserProfileFieldsResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
