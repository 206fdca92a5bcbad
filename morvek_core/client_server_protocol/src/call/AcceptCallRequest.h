#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_callerUserId]: a callee accepts the call that the
// caller started in the room.
class AcceptCallRequest : public Request {
 public:
  AcceptCallRequest();
  AcceptCallRequest(qint32 requestId, qint64 roomId, qint64 callerUserId);

  static AcceptCallRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 callerUserId() const { return m_callerUserId; }

  bool operator==(const AcceptCallRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_callerUserId = 0;
};

}  // namespace client_server_protocol
