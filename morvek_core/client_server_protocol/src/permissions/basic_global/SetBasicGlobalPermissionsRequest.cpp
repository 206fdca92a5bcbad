/*
 * Implements the message pair that replaces the basic global permissions: the request carries the
 * new set, the response the outcome. toArgs turns a message into a positional ArgList and the
 * static fromArgs rebuilds it, with the item layout kept in shared impl helpers. The two
 * directions must stay on matching helpers, or sender and receiver would disagree about the items.
 */
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "impl/PermissionMessageForms.h"


namespace client_server_protocol {

// Hands the base no request id and leaves the permission set default-constructed.
SetBasicGlobalPermissionsRequest::SetBasicGlobalPermissionsRequest()
    : Request(NetworkMessageType::SetBasicGlobalPermissionsRequest) {}

SetBasicGlobalPermissionsRequest::SetBasicGlobalPermissionsRequest(
    qint32 requestId, const GlobalPermissions &basicGlobalPermissions)
    : Request(NetworkMessageType::SetBasicGlobalPermissionsRequest, requestId),
      m_basicGlobalPermissions(basicGlobalPermissions) {}

SetBasicGlobalPermissionsRequest SetBasicGlobalPermissionsRequest::fromArgs(const ArgList &args) {
  // The second template argument picks the blob type to decode and has to stay the type that
  // toArgs writes.
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      SetBasicGlobalPermissionsRequest, GlobalPermissions>(args);
}

ArgList SetBasicGlobalPermissionsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicGlobalPermissions);
}

QString SetBasicGlobalPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Shown so that a null request can be told from one that carries a default-constructed set.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_basicGlobalPermissions.toString()"),
              m_basicGlobalPermissions.toString());
  return builder.toString();
}

SetBasicGlobalPermissionsResponse::SetBasicGlobalPermissionsResponse()
    : Response(NetworkMessageType::SetBasicGlobalPermissionsResponse) {}

SetBasicGlobalPermissionsResponse::SetBasicGlobalPermissionsResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetBasicGlobalPermissionsResponse, requestId, error) {}

SetBasicGlobalPermissionsResponse SetBasicGlobalPermissionsResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetBasicGlobalPermissionsResponse>(args);
}

ArgList SetBasicGlobalPermissionsResponse::toArgs() const {
  // The whole message goes in because the id and error sit in the Response base, not in this
  // class.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetBasicGlobalPermissionsResponse::toString() const {
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
