#pragma once

#include <QtGlobal>

#include "control/NetworkMessage.h"

namespace morvek_server_control_protocol {

// A message that expects a Response carrying its request id. A null request has id 0.
class Request : public NetworkMessage {
 public:
  qint32 requestId() const { return m_requestId; }

  // 1, 2, 3, ... for the whole process; main thread only.
  static qint32 nextRequestId();

  bool operator==(const Request &other) const = default;

 protected:
  Request(NetworkMessageType type, bool isNull, qint32 requestId)
      : NetworkMessage(type, isNull), m_requestId(requestId) {}

 private:
  qint32 m_requestId;
};

}  // namespace morvek_server_control_protocol
