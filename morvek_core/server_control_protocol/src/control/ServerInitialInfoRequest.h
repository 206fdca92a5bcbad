#pragma once

#include <QtGlobal>

#include "control/Request.h"

namespace morvek_server_control_protocol {

// [Int32 m_requestId]: the control server asks for the instance's initial information.
class ServerInitialInfoRequest : public Request {
 public:
  ServerInitialInfoRequest();
  explicit ServerInitialInfoRequest(qint32 requestId);

  static ServerInitialInfoRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const ServerInitialInfoRequest &other) const = default;
};

}  // namespace morvek_server_control_protocol
