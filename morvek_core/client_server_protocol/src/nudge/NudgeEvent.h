#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_senderUserId]: the sender nudged the receiving user in the room.
class NudgeEvent : public NetworkMessage {
 public:
  NudgeEvent();
  NudgeEvent(qint64 roomId, qint64 senderUserId);

  static NudgeEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 senderUserId() const { return m_senderUserId; }

  bool operator==(const NudgeEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_senderUserId = 0;
};

}  // namespace client_server_protocol
