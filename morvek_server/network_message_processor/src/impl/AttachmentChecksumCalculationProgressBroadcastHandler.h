#pragma once

#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"

class MorvekServer;
class TcpConnection;
class UserSession;

namespace network_message_processor_impl {

// Relays an uploader's checksum progress to every member of the attachment's room, the sender
// included.
class AttachmentChecksumCalculationProgressBroadcastHandler {
 public:
  static void handle(
      const client_server_protocol::AttachmentChecksumCalculationProgressBroadcast &broadcast,
      MorvekServer *server, UserSession *userSession, TcpConnection *connection);
};

}  // namespace network_message_processor_impl
