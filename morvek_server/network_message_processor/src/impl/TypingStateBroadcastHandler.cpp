/*
 * Forwards a typing state to the connections of a room's members, provided that the user it names
 * is the session's own user.
 */
#include "impl/TypingStateBroadcastHandler.h"

#include "MorvekServer.h"
#include "TcpConnectionList.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"

using client_server_protocol::TypingStateBroadcast;

namespace network_message_processor_impl {

void TypingStateBroadcastHandler::handle(const TypingStateBroadcast &broadcast,
                                         MorvekServer *server, UserSession *session,
                                         TcpConnection *) {
  // Someone else's typing state is dropped without an answer.
  if (broadcast.userId() != session->userId()) {
    return;
  }
  TcpConnectionList connections = tcpConnectionsOfRoomMembers(server, broadcast.roomId());
  // Removal goes by session and not by user, so the sender's other sessions still receive the
  // broadcast.
  connections.removeAllByUserSessionId(session->userSessionId());
  connections.sendToClients(broadcast);
}

}  // namespace network_message_processor_impl
