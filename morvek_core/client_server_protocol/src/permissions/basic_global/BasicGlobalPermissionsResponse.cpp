/*
 * Implements the successful answer that brings back the basic global permissions. It pairs the
 * request id with the permission set, and shared helpers convert that pair to and from arguments.
 */
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

BasicGlobalPermissionsResponse::BasicGlobalPermissionsResponse()
    : Response(NetworkMessageType::BasicGlobalPermissionsResponse) {}

// Takes no error and gives the base a default ResponseError, unlike the action responses, whose
// constructors accept one.
BasicGlobalPermissionsResponse::BasicGlobalPermissionsResponse(
    qint32 requestId, const GlobalPermissions &basicGlobalPermissions)
    : Response(NetworkMessageType::BasicGlobalPermissionsResponse, requestId, ResponseError()),
      m_basicGlobalPermissions(basicGlobalPermissions) {}

BasicGlobalPermissionsResponse BasicGlobalPermissionsResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      BasicGlobalPermissionsResponse, GlobalPermissions>(args);
}

ArgList BasicGlobalPermissionsResponse::toArgs() const {
  // Only the request id and the permissions are handed over, so the error held in the base is not
  // written to the list.
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicGlobalPermissions);
}

QString BasicGlobalPermissionsResponse::toString() const {
  // Starts from the base text, then appends the permissions as one more entry.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_basicGlobalPermissions.toString()"),
              m_basicGlobalPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
