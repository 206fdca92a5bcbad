#pragma once

#include <QString>

#include "control/NetworkMessage.h"

namespace morvek_server_control_protocol {

// [String m_explanation]: the control server tells in words what went wrong.
class ServerErrorEvent : public NetworkMessage {
 public:
  ServerErrorEvent();
  explicit ServerErrorEvent(const QString &explanation);

  static ServerErrorEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &explanation() const { return m_explanation; }

  bool operator==(const ServerErrorEvent &other) const = default;

 private:
  QString m_explanation;
};

}  // namespace morvek_server_control_protocol
