#pragma once

#include "video/CameraSnapshotBroadcast.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Shows the sender's camera picture to everyone who shares a room with the sender.
class CameraSnapshotBroadcastHandler {
 public:
  static void handle(const client_server_protocol::CameraSnapshotBroadcast &broadcast,
                     MorvekServer *server, UserSession *session, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
