#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "call/CallEndReason.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_callEnderUserId, Int8 m_callEndReason, Int64 m_callerUserId]: the
// call ended, or (with a ...Error reason, the callee as ender) a callee cannot be reached.
class CallEndedEvent : public NetworkMessage {
 public:
  CallEndedEvent();
  CallEndedEvent(qint64 roomId, qint64 callEnderUserId, CallEndReason callEndReason,
                 qint64 callerUserId);

  static CallEndedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 callEnderUserId() const { return m_callEnderUserId; }
  CallEndReason callEndReason() const { return m_callEndReason; }
  qint64 callerUserId() const { return m_callerUserId; }

  bool operator==(const CallEndedEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_callEnderUserId = 0;
  CallEndReason m_callEndReason;
  qint64 m_callerUserId = 0;
};

}  // namespace client_server_protocol
