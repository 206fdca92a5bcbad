#pragma once

#include <QtGlobal>

#include "control/NetworkMessage.h"

namespace morvek_server_control_protocol {

// The answer to a Request: it carries the id of the request it answers.
class Response : public NetworkMessage {
 public:
  qint32 requestId() const { return m_requestId; }

  bool operator==(const Response &other) const = default;

 protected:
  Response(NetworkMessageType type, bool isNull, qint32 requestId)
      : NetworkMessage(type, isNull), m_requestId(requestId) {}

 private:
  qint32 m_requestId;
};

}  // namespace morvek_server_control_protocol
