#pragma once

#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Withdraws the remote-control grants of the sender's screen sharing in the room and tells the
// room that it ended.
class NotifyScreenSharingFinishedCommandHandler {
 public:
  static void handle(const client_server_protocol::NotifyScreenSharingFinishedCommand &message, MorvekServer *server,
                     UserSession *session, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
