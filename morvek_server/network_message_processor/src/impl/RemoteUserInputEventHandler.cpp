/*
 * Checks that an input event comes from the user it names as master, then picks those sessions of
 * the slave user that allow this master control in the event's room. Their connections are
 * gathered first, and the message goes out to them in one call.
 */
#include "impl/RemoteUserInputEventHandler.h"

#include "MorvekServer.h"
#include "RemoteControlAccessKeeper.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

void RemoteUserInputEventHandler::handle(const RemoteUserInputEvent &message,
                                         MorvekServer *server, UserSession *session,
                                         TcpConnection *) {
  if (message.masterUserId() != session->userId()) {
    return;
  }
  TcpConnectionList connections;
  for (UserSession *controlled :
       server->userSessionPool()->userSessionsByUserId(message.slaveUserId())) {
    // Permission is asked of each session, so one session of the user may get the input while
    // another does not.
    if (!controlled->remoteControlAccessKeeper()->isRemoteControlAllowed(message.masterUserId(),
                                                                         message.roomId())) {
      continue;
    }
    // The look-up can give null for a session, which is then left out of the list.
    if (TcpConnection *connection =
            tcpConnectionByUserSessionId(server, controlled->userSessionId())) {
      connections.append(connection);
    }
  }
  connections.sendToClients(message);
}

}  // namespace network_message_processor_impl
