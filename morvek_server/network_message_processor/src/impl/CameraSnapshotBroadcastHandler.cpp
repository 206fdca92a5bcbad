/*
 * Relays a camera snapshot to the connections of the users who share a room with its sender, after
 * checking that the snapshot names the session's own user.
 */
#include "impl/CameraSnapshotBroadcastHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerErrorEvent.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::CameraSnapshotBroadcast;

namespace network_message_processor_impl {

void CameraSnapshotBroadcastHandler::handle(const CameraSnapshotBroadcast &broadcast,
                                            MorvekServer *server, UserSession *session,
                                            TcpConnection *connection) {
  // The user id in the broadcast is only a claim, so it must equal the session's; otherwise one
  // user could send pictures under another's name. A mismatch is reported to the sending
  // connection and nothing is relayed.
  if (broadcast.userId() != session->userId()) {
    connection->sendToClient(client_server_protocol::ServerErrorEvent(
        QStringLiteral("session->userId() != broadcast.userId()")));
    return;
  }
  // The sender's own sessions are among them.
  const QList<qint64> userIds =
      server->engine()->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(
          session->userId());
  tcpConnectionsByUserIds(server, userIds).sendToClients(broadcast);
}

}  // namespace network_message_processor_impl
