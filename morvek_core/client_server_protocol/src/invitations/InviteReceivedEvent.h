/*
 * Declares the arrived-invitation event, which names the sender where the accepted and declined
 * events name the recipient.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_senderUserId]: an invitation into a room has arrived.
class InviteReceivedEvent : public NetworkMessage {
 public:
  InviteReceivedEvent();
  InviteReceivedEvent(qint64 roomId, qint64 senderUserId);

  static InviteReceivedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 senderUserId() const { return m_senderUserId; }

  // Base class state takes part in this comparison too, so equal ids alone do not make two events
  // equal.
  bool operator==(const InviteReceivedEvent &other) const = default;

 private:
  // The default constructor takes no ids, so these initialisers keep both fields defined.
  qint64 m_roomId = 0;
  qint64 m_senderUserId = 0;
};

}  // namespace client_server_protocol
