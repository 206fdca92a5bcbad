#include "impl/SetRemoteControlEnabledRequestHandler.h"

#include "RemoteControlAccessKeeper.h"
#include "UserSession.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

SetRemoteControlEnabledRequestHandler::SetRemoteControlEnabledRequestHandler(
    const SetRemoteControlEnabledRequest &request)
    : m_request(request) {}

Response *SetRemoteControlEnabledRequestHandler::handle() {
  if (UserSession *session = userSession()) {
    session->remoteControlAccessKeeper()->setRemoteControlEnabled(m_request.roomId(),
                                                                  m_request.enabledUserIds());
  }
  return new SetRemoteControlEnabledResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
