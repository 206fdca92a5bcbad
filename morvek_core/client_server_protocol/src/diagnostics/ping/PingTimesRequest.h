#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_maxPingTimesCount]: asks for the newest round-trip times of other
// users' sessions, at most that many per session.
class PingTimesRequest : public Request {
 public:
  PingTimesRequest();
  PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount);

  static PingTimesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 maxPingTimesCount() const { return m_maxPingTimesCount; }

  bool operator==(const PingTimesRequest &other) const = default;

 private:
  qint32 m_maxPingTimesCount = 0;
};

}  // namespace client_server_protocol
