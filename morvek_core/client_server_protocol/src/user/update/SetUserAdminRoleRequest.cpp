/*
 * Implements both sides of changing a user's admin flag, the request and its response. The request
 * converts its three items itself, in the order request id, user id, flag. The response has no
 * fields of its own and leaves its conversions to the helpers shared by action responses.
 */
#include "user/update/SetUserAdminRoleRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "user/update/SetUserAdminRoleResponse.h"

namespace client_server_protocol {

SetUserAdminRoleRequest::SetUserAdminRoleRequest()
    : Request(NetworkMessageType::SetUserAdminRoleRequest) {}

SetUserAdminRoleRequest::SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin)
    : Request(NetworkMessageType::SetUserAdminRoleRequest, requestId),
      m_userId(userId),
      m_isAdmin(isAdmin) {}

SetUserAdminRoleRequest SetUserAdminRoleRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const bool isAdmin = reader.read<bool>();
  // A failed read of the flag rejects the request as a whole, so a missing flag is not taken as a
  // wish to remove the role.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserAdminRoleRequest, args);
    return SetUserAdminRoleRequest();
  }
  return SetUserAdminRoleRequest(requestId, userId, isAdmin);
}

ArgList SetUserAdminRoleRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  // The flag is the wanted state and not a toggle: true and false are both sent explicitly, and
  // fromArgs() expects the item in either case.
  args.addBool(m_isAdmin);
  return args;
}

QString SetUserAdminRoleRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.addBool(QStringLiteral("m_isAdmin"), m_isAdmin);
  return builder.toString();
}

// The response class is declared in its own header but defined here, so code that uses it must
// link this source too.
SetUserAdminRoleResponse::SetUserAdminRoleResponse()
    : Response(NetworkMessageType::SetUserAdminRoleResponse) {}

SetUserAdminRoleResponse::SetUserAdminRoleResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetUserAdminRoleResponse, requestId, error) {}

SetUserAdminRoleResponse SetUserAdminRoleResponse::fromArgs(const ArgList &args) {
  // The explicit template argument decides which response class the helper returns.
  return client_server_protocol_impl::readActionResponse<SetUserAdminRoleResponse>(args);
}

ArgList SetUserAdminRoleResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetUserAdminRoleResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
