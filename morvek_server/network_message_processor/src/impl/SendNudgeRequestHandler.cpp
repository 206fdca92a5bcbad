/*
 * Delivers a nudge in two ways: as an event on the live connections of each nudged user, and as a
 * push to sessions that have a device token. Both ways reach room members only, and the response
 * carries no error whoever was reached.
 */
#include "impl/SendNudgeRequestHandler.h"

#include "Engine.h"
#include "FlatSet.h"
#include "MorvekServer.h"
#include "PushNotificationSender.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

// A nudge push to every session with a device token of the nudged users among the room's
// members; sessions with a live connection get one too.
void sendNudgePushNotifications(MorvekServer *server, qint64 roomId, qint64 senderUserId,
                                const FlatSet<qint64> &nudgedUserIds) {
  PushNotificationSender *sender = server->pushNotificationSender();
  // Starting from the sessions of the room's members is what keeps non-members out, as
  // nudgedUserIds arrives unfiltered.
  for (UserSession *session : server->userSessionPool()->userSessionsOfRoomMembers({roomId})) {
    if (!session->clientDeviceToken().isEmpty() && nudgedUserIds.contains(session->userId())) {
      sender->sendNudgePush(senderUserId, roomId, session->pushNotificationTarget());
    }
  }
}

}  // namespace

SendNudgeRequestHandler::SendNudgeRequestHandler(const SendNudgeRequest &request)
    : m_request(request) {}

Response *SendNudgeRequestHandler::handle() {
  const FlatSet<qint64> memberIds =
      m_server->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_request.roomId());
  const NudgeEvent event(m_request.roomId(), m_userId);
  for (const qint64 userId : m_request.userIds()) {
    // Requested ids outside the room are skipped without an error: with members 3 and 5, a request
    // for 3 and 9 sends the event to 3 alone.
    if (memberIds.contains(userId)) {
      tcpConnectionsByUserId(m_server, userId).sendToClients(event);
    }
  }
  sendNudgePushNotifications(m_server, m_request.roomId(), m_userId, m_request.userIds());
  return new SendNudgeResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
