#pragma once

#include "TypingStateBroadcast.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Tells the room's other sessions that the sender is typing; the permission check has made sure
// the sender may write there.
class TypingStateBroadcastHandler {
 public:
  static void handle(const client_server_protocol::TypingStateBroadcast &broadcast,
                     MorvekServer *server, UserSession *session, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
