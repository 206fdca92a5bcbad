#pragma once

#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Relays the controlling user's input to the controlled user's sessions that granted it in the
// room; input the sender does not send as its own user is dropped.
class RemoteUserInputEventHandler {
 public:
  static void handle(const client_server_protocol::RemoteUserInputEvent &message, MorvekServer *server,
                     UserSession *session, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
