#pragma once

#include "video/SvcVideoFrameEventConfirmationCommand.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Hands a receiver's confirmation of a scalable frame to its session's quality manager.
class SvcVideoFrameEventConfirmationCommandHandler {
 public:
  static void handle(const client_server_protocol::SvcVideoFrameEventConfirmationCommand &message, MorvekServer *server,
                     UserSession *session, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
