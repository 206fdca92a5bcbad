#pragma once

#include <QtGlobal>

#include "FlatSet.h"
#include "RequestHandler.h"
#include "nudge/SendNudgeRequest.h"

class MorvekServer;

namespace network_message_processor_impl {

// A nudge push to every session with a device token of the nudged users among the room's
// members; sessions with a live connection get one too.
void sendNudgePushNotifications(MorvekServer *server, qint64 roomId, qint64 senderUserId,
                                const FlatSet<qint64> &nudgedUserIds);

// Nudges the requested members of the room on their connections and by push.
class SendNudgeRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SendNudgeRequestHandler(const client_server_protocol::SendNudgeRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SendNudgeRequest m_request;
};

}  // namespace network_message_processor_impl
