#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the latency and jitter of other users' live sessions.
class PingScoresRequest : public Request {
 public:
  PingScoresRequest();
  explicit PingScoresRequest(qint32 requestId);

  static PingScoresRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const PingScoresRequest &other) const = default;
};

}  // namespace client_server_protocol
