/*
 * Picks who receives camera frames and screen-sharing notices, and passes a message to all
 * connections of one session. Camera frames are chosen per session, by comparing the room lists in
 * both sides' intercom summaries, while screen-sharing notices are chosen per connection, from
 * room membership. Both leave the sender out unless its diagnostic settings ask for an echo.
 */
#include "impl/MediaRelayUtil.h"

#include "Engine.h"
#include "FlatSet.h"
#include "IdListUtil.h"
#include "MorvekServer.h"
#include "TcpConnectionLookUps.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

namespace network_message_processor_impl {

bool isRoomMember(MorvekServer *server, qint64 roomId, qint64 userId) {
  return server->engine()->userToRoomRelationEngine()->userIdsByRoomId(roomId).contains(userId);
}

QList<UserSession *> videoFrameReceivers(MorvekServer *server, UserSession *sender) {
  QList<UserSession *> receivers;
  const FlatSet<qint64> &streamedRooms = sender->userIntercomSummary().roomIdsToStreamCameraTo();
  if (streamedRooms.isEmpty()) {
    return receivers;
  }
  const bool isEchoEnabled = sender->userSessionDiagnosticSettings().isVideoEchoEnabled();
  for (UserSession *candidate :
       server->userSessionPool()->userSessionsOfRoomMembers(streamedRooms.list())) {
    if (candidate == sender && !isEchoEnabled) {
      continue;
    }
    // Membership is not enough. With a sender streaming to rooms 3 and 5, a member of room 3 who
    // receives from room 7 only has no id in common and gets nothing.
    if (haveCommonId(candidate->userIntercomSummary().roomIdsToReceiveCameraFrom().list(),
                     streamedRooms.list())) {
      receivers.append(candidate);
    }
  }
  return receivers;
}

TcpConnectionList screenSharingReceivers(MorvekServer *server, qint64 roomId,
                                         UserSession *sender) {
  TcpConnectionList connections = tcpConnectionsOfRoomMembers(server, roomId);
  // Removes by session, so another session of the same user still gets the notices.
  if (!sender->userSessionDiagnosticSettings().isScreenSharingEchoEnabled()) {
    connections.removeAllByUserSessionId(sender->userSessionId());
  }
  return connections;
}

void sendToEveryConnectionOfSession(MorvekServer *server, UserSession *session,
                                    const client_server_protocol::NetworkMessage &message) {
  server->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId())
      .sendToClients(message);
}

}  // namespace network_message_processor_impl
