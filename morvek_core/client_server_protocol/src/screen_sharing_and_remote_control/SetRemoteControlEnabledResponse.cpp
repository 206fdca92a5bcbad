/*
 * Builds, reads and writes the reply to a change of remote control grants, made of a request id
 * and an error. The room and the user list are not repeated in it, so a requester needs the
 * request id to tell which change it answers.
 */
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetRemoteControlEnabledResponse::SetRemoteControlEnabledResponse()
    : Response(NetworkMessageType::SetRemoteControlEnabledResponse) {}

SetRemoteControlEnabledResponse::SetRemoteControlEnabledResponse(qint32 requestId,
                                                                 const ResponseError &error)
    : Response(NetworkMessageType::SetRemoteControlEnabledResponse, requestId, error) {}

SetRemoteControlEnabledResponse SetRemoteControlEnabledResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetRemoteControlEnabledResponse>(
      args);
}

ArgList SetRemoteControlEnabledResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetRemoteControlEnabledResponse::toString() const {
  // The base text is passed in because this class has no fields to add.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
