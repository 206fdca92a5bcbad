/*
 * Declares the accepted-invitation event as a value type whose ids are set at construction, have
 * no setters and travel through fromArgs and toArgs.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_recipientUserId]: the invited user accepted.
class InviteAcceptedEvent : public NetworkMessage {
 public:
  InviteAcceptedEvent();
  InviteAcceptedEvent(qint64 roomId, qint64 recipientUserId);

  static InviteAcceptedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 recipientUserId() const { return m_recipientUserId; }

  // The defaulted comparison covers the NetworkMessage base as well as both ids.
  bool operator==(const InviteAcceptedEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_recipientUserId = 0;
};

}  // namespace client_server_protocol
