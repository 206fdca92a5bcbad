#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_callerUserId]: tells a callee's session that it is being called.
class IncomingCallEvent : public NetworkMessage {
 public:
  IncomingCallEvent();
  IncomingCallEvent(qint64 roomId, qint64 callerUserId);

  static IncomingCallEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 callerUserId() const { return m_callerUserId; }

  bool operator==(const IncomingCallEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_callerUserId = 0;
};

}  // namespace client_server_protocol
