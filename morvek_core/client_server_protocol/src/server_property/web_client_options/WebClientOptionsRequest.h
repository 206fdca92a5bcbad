/*
 * Declares a request whose whole content is the id held by its base.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the web client options.
class WebClientOptionsRequest : public Request {
 public:
  WebClientOptionsRequest();
  explicit WebClientOptionsRequest(qint32 requestId);

  static WebClientOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Compares the Request base alone, since this class adds no field of its own.
  bool operator==(const WebClientOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol
