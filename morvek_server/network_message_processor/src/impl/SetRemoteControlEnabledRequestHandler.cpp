/*
 * Narrows the user ids of a remote-control request to members of the room, then hands the list to
 * the access keeper of the requesting session. Without a session no grant is made, and the answer
 * is the same.
 */
#include "impl/SetRemoteControlEnabledRequestHandler.h"

#include "Engine.h"
#include "FlatSet.h"
#include "MorvekServer.h"
#include "RemoteControlAccessKeeper.h"
#include "UserSession.h"
#include "UserToRoomRelationEngine.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

SetRemoteControlEnabledRequestHandler::SetRemoteControlEnabledRequestHandler(
    const SetRemoteControlEnabledRequest &request)
    : m_request(request) {}

Response *SetRemoteControlEnabledRequestHandler::handle() {
  if (UserSession *session = userSession()) {
    // Grants, and the events that announce them, go to members of the room only.
    const FlatSet<qint64> memberIds =
        m_server->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_request.roomId());
    // Ids that are not members are dropped without an error. With members 5 and 7, a request for 5
    // and 9 passes on only 5.
    QList<qint64> enabledMemberIds;
    for (const qint64 userId : m_request.enabledUserIds()) {
      if (memberIds.contains(userId)) {
        enabledMemberIds.append(userId);
      }
    }
    // Also called when no id is left, so the keeper is given an empty list for the room.
    session->remoteControlAccessKeeper()->setRemoteControlEnabled(m_request.roomId(),
                                                                  enabledMemberIds);
  }
  return new SetRemoteControlEnabledResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
