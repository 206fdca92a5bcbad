#pragma once

#include <QtGlobal>

#include "FlatSet.h"
#include "RequestHandler.h"
#include "call/StartCallRequest.h"

class UserSession;

namespace network_message_processor_impl {

// Rings the callees that are members of the room on every session they have, or wakes a
// mobile session kept for push with a VoIP push. Callees that are no members, the caller
// himself and callees without any session are told to the caller as ended calls.
class StartCallRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit StartCallRequestHandler(const client_server_protocol::StartCallRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  void sendCalleeIsWrongErrors(const FlatSet<qint64> &calleeUserIds) const;
  void sendIncomingCallEvent(qint64 calleeUserId) const;
  void sendIncomingCallEvent(UserSession *calleeSession) const;
  void sendVoIPPushNotification(UserSession *calleeSession) const;

  const client_server_protocol::StartCallRequest m_request;
};

}  // namespace network_message_processor_impl
