/*
 * Declares the event that tells of an accepted call, a value type whose ids are set on
 * construction and read through getters.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_calleeUserId, Int64 m_callerUserId]: a callee accepted the call.
class CallAcceptedEvent : public NetworkMessage {
 public:
  CallAcceptedEvent();
  CallAcceptedEvent(qint64 roomId, qint64 calleeUserId, qint64 callerUserId);

  static CallAcceptedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 calleeUserId() const { return m_calleeUserId; }
  qint64 callerUserId() const { return m_callerUserId; }

  // The defaulted comparison takes in the NetworkMessage base as well as the three ids, so base
  // state can make two events differ.
  bool operator==(const CallAcceptedEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_calleeUserId = 0;
  qint64 m_callerUserId = 0;
};

}  // namespace client_server_protocol
