/*
 * Ends a screen sharing in two steps: the session's RemoteControlAccessKeeper is told first, then
 * the room's receivers get the event. In this order the keeper has been told by the time anyone
 * else hears of the end.
 */
#include "impl/NotifyScreenSharingFinishedCommandHandler.h"

#include "RemoteControlAccessKeeper.h"
#include "UserSession.h"
#include "impl/MediaRelayUtil.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

void NotifyScreenSharingFinishedCommandHandler::handle(
    const NotifyScreenSharingFinishedCommand &message, MorvekServer *server, UserSession *session,
    TcpConnection *) {
  session->remoteControlAccessKeeper()->onScreenSharingFinished(message.roomId());
  screenSharingReceivers(server, message.roomId(), session)
      .sendToClients(ScreenSharingFinishedEvent(message.roomId(), session->userId()));
}

}  // namespace network_message_processor_impl
