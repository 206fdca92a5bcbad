#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "call/CallEndReason.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_callerUserId, Int8 m_callEndReason]: a
// participant ends the call that the caller started in the room. An unlisted reason reads as
// Unknown; the request is still valid.
class EndCallRequest : public Request {
 public:
  EndCallRequest();
  EndCallRequest(qint32 requestId, qint64 roomId, qint64 callerUserId, CallEndReason callEndReason);

  static EndCallRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 callerUserId() const { return m_callerUserId; }
  CallEndReason callEndReason() const { return m_callEndReason; }

  bool operator==(const EndCallRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_callerUserId = 0;
  CallEndReason m_callEndReason;
};

}  // namespace client_server_protocol
