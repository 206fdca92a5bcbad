#pragma once

#include <QString>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [String m_explanation]: the server tells one connection, in words, why it refused or could
// not dispatch a message of it.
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

}  // namespace client_server_protocol
