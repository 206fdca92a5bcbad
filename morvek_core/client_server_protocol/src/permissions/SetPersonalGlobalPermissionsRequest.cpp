/*
 * Implements the request that sets a user's personal global permissions, and its response. The
 * permission set crosses the argument list as one byte array, so reading has two stages: the
 * reader extracts the values, then GlobalPermissions parses the blob. Failure in either stage
 * gives the same logged, default request.
 */
#include "permissions/SetPersonalGlobalPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"


namespace client_server_protocol {

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest()
    : Request(NetworkMessageType::SetPersonalGlobalPermissionsRequest) {}

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest(
    qint32 requestId, qint64 userId, const GlobalPermissions &personalGlobalPermissions)
    : Request(NetworkMessageType::SetPersonalGlobalPermissionsRequest, requestId),
      m_userId(userId),
      m_personalGlobalPermissions(personalGlobalPermissions) {}

SetPersonalGlobalPermissionsRequest SetPersonalGlobalPermissionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const QByteArray blob = reader.read<QByteArray>();
  // Filled through a pointer by the parse below and used only when that parse returns true.
  GlobalPermissions permissions;
  // The order matters: if a read failed, || stops before the blob is parsed. A list with a
  // readable id and user but a malformed blob is still refused as a whole.
  if (reader.hasError() || !GlobalPermissions::fromByteArray(blob, &permissions)) {
    logWrongArgs(NetworkMessageType::SetPersonalGlobalPermissionsRequest, args);
    return SetPersonalGlobalPermissionsRequest();
  }
  return SetPersonalGlobalPermissionsRequest(requestId, userId, permissions);
}

ArgList SetPersonalGlobalPermissionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  // Must produce the form that GlobalPermissions::fromByteArray accepts, as fromArgs parses it on
  // the other side.
  args.addByteArray(m_personalGlobalPermissions.toByteArray());
  return args;
}

QString SetPersonalGlobalPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // The label is the expression itself, showing that the value is nested text and not a raw field.
  builder.add(QStringLiteral("m_personalGlobalPermissions.toString()"),
              m_personalGlobalPermissions.toString());
  return builder.toString();
}

SetPersonalGlobalPermissionsResponse::SetPersonalGlobalPermissionsResponse()
    : Response(NetworkMessageType::SetPersonalGlobalPermissionsResponse) {}

SetPersonalGlobalPermissionsResponse::SetPersonalGlobalPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetPersonalGlobalPermissionsResponse, requestId, error) {}

SetPersonalGlobalPermissionsResponse SetPersonalGlobalPermissionsResponse::fromArgs(
    const ArgList &args) {
  // Naming this class as the template argument is what ties the shared reader to this response
  // type.
  return client_server_protocol_impl::readActionResponse<SetPersonalGlobalPermissionsResponse>(
      args);
}

ArgList SetPersonalGlobalPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetPersonalGlobalPermissionsResponse::toString() const {
  // Uses the shared outcome text in place of Response::toString(), which the invitation and nudge
  // responses build on.
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
