#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the server's health; also built by the web API.
class ServerHealthRequest : public Request {
 public:
  ServerHealthRequest();
  explicit ServerHealthRequest(qint32 requestId);

  static ServerHealthRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const ServerHealthRequest &other) const = default;
};

}  // namespace client_server_protocol
